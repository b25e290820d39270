// The shuffle utility, on scripted and on seeded random numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <string>

#include "game/shuffle/shuffle.hpp"
#include "platform/headless/headless_services.hpp"

using game::shuffle::shuffledList;
using game::shuffle::shuffledRange;

TEST(ShuffledRange, GivesEveryNumberOnceOrNothing) {
    headless::ScriptedRandom r(3);
    EXPECT_EQ(shuffledRange(r, 5, 5), std::vector<int>{5});
    EXPECT_TRUE(shuffledRange(r, 3, 2).empty());
    EXPECT_EQ(shuffledRange(r, -2, -2), std::vector<int>{-2});
    for (int round = 0; round < 20; ++round) {
        std::vector<int> out = shuffledRange(r, -3, 9);
        std::sort(out.begin(), out.end());
        std::vector<int> all(13);
        std::iota(all.begin(), all.end(), -3);
        EXPECT_EQ(out, all);
    }
}

// Each draw picks the pool index r x (length - 1), rounded with halves going up.
TEST(ShuffledRange, PicksTheRoundedIndexOfTheShrinkingPool) {
    struct Case {
        std::vector<double> draws;
        std::vector<int> out;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, {1, 2, 3, 4}},
        {{0.999, 0.999, 0.999, 0.999}, {4, 3, 2, 1}},
        {{0.1666, 0, 0, 0}, {1, 2, 3, 4}},      // 0.4998 rounds down
        {{1.0 / 6, 0, 0, 0}, {2, 1, 3, 4}},     // exactly 0.5 rounds up
        // 1.5 -> index 2 of [1,2,3,4]; 1 -> index 1 of [1,2,4]; 0.5 -> index 1 of [1,4]; then 1.
        {{0.5, 0.5, 0.5, 0.5}, {3, 2, 4, 1}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        headless::ScriptedRandom r(1);
        for (double d : cases[i].draws) r.script(d);
        EXPECT_EQ(shuffledRange(r, 1, 4), cases[i].out) << "row " << i;
        EXPECT_EQ(r.draws, 4u) << "row " << i;
    }
}

TEST(ShuffledRange, TheEndsOfThePoolAreHalfAsLikely) {
    headless::ScriptedRandom r(2024);
    std::array<int, 5> first{};
    const int runs = 60000;
    for (int i = 0; i < runs; ++i) ++first[static_cast<std::size_t>(shuffledRange(r, 1, 4)[0])];
    // 1/6, 1/3, 1/3, 1/6
    EXPECT_NEAR(first[1] / double(runs), 1.0 / 6, 0.01);
    EXPECT_NEAR(first[2] / double(runs), 1.0 / 3, 0.01);
    EXPECT_NEAR(first[3] / double(runs), 1.0 / 3, 0.01);
    EXPECT_NEAR(first[4] / double(runs), 1.0 / 6, 0.01);
}

TEST(ShuffledList, LeavesOutAnEmptyFirstElementAndKeepsTheRest) {
    headless::ScriptedRandom r(5);
    {
        const std::vector<std::string> in = {"", "a", "b"};
        std::vector<std::string> out = shuffledList(r, in);
        std::sort(out.begin(), out.end());
        EXPECT_EQ(out, (std::vector<std::string>{"a", "b"}));
        EXPECT_EQ(in, (std::vector<std::string>{"", "a", "b"}));  // not changed
    }
    {
        std::vector<int> out = shuffledList(r, std::vector<int>{0, 7, 8});
        std::sort(out.begin(), out.end());
        EXPECT_EQ(out, (std::vector<int>{7, 8}));
    }
    {
        // Only the first element counts: an empty text later stays.
        std::vector<std::string> out = shuffledList(r, std::vector<std::string>{"x", "", "y"});
        std::sort(out.begin(), out.end());
        EXPECT_EQ(out, (std::vector<std::string>{"", "x", "y"}));
    }
    EXPECT_TRUE(shuffledList(r, std::vector<int>{}).empty());
    EXPECT_TRUE(shuffledList(r, std::vector<int>{0}).empty());
    std::vector<int> four = shuffledList(r, std::vector<int>{3, 1, 4, 2});
    std::sort(four.begin(), four.end());
    EXPECT_EQ(four, (std::vector<int>{1, 2, 3, 4}));
}

TEST(ShuffledList, OrdersByTheScriptedDraws) {
    headless::ScriptedRandom r(1);
    r.script({0.999, 0, 0.999, 0});
    // Index order 3, 0, 2, 1 of the list.
    EXPECT_EQ(shuffledList(r, std::vector<std::string>{"p", "q", "r", "s"}), (std::vector<std::string>{"s", "p", "r", "q"}));
}

// The forms that fill a vector the game keeps draw exactly as the forms that make a new one,
// whatever the vector held before.
TEST(ShuffleInPlace, DrawsAsTheFormsThatMakeANewList) {
    struct Case {
        int first, last;
        std::vector<int> before;
    };
    const Case cases[] = {{1, 4, {}}, {0, 9, {7, 7}}, {1, 1, {1, 2, 3, 4, 5, 6}}, {3, 2, {9}}, {-2, 5, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}};
    for (const Case& c : cases) {
        for (unsigned long long seed = 1; seed <= 20; ++seed) {
            headless::ScriptedRandom a(seed), b(seed);
            std::vector<int> kept = c.before;
            game::shuffle::shuffleRange(a, c.first, c.last, kept);
            EXPECT_EQ(kept, shuffledRange(b, c.first, c.last)) << c.first << " to " << c.last << ", seed " << seed;
            // A list shuffled again where it stands, an empty first element left out.
            kept.insert(kept.begin(), 0);
            const std::vector<int> copy = shuffledList(b, kept);
            game::shuffle::shuffleList(a, kept);
            EXPECT_EQ(kept, copy) << c.first << " to " << c.last << ", seed " << seed;
            EXPECT_EQ(a.draws, b.draws);
        }
    }
}
