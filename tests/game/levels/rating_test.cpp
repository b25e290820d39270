// The rating a completed level earns: from the seconds left of its last phase with the level's
// own thresholds, each threshold included, and a later finish replacing a better one.
#include <variant>

#include "level_fixture.hpp"

using leveltest::LevelGame;

namespace {

// The rating the record made durable, -1 for none.
double flushedRating(LevelGame& g, int lev) {
    headless::MemoryRecord& r = g.host->record.store("levels");
    auto v = r.flushedValue("rate" + std::to_string(lev));
    return v && std::holds_alternative<double>(*v) ? std::get<double>(*v) : -1;
}

}  // namespace

TEST(Rating, TheRatingComesFromTheSecondsLeftAndAWorseFinishLowersIt) {
    // A second under, on or a second over one of the level's thresholds (0 to 2); levels 11 to
    // 14 have thresholds of their own, so level 14 earns less than level 10 with the same seconds left.
    struct Case {
        int lev, threshold;
        double past;
    };
    const Case cases[] = {
        {2, 1, -1},  {3, 1, 0},   {4, 2, -1},  {5, 2, 0},   {7, 0, 0},   {10, 2, 0},  {11, 1, -1}, {11, 1, 0},
        {11, 2, -1}, {11, 2, 0},
        {12, 2, -1}, {12, 2, 0},  {13, 2, 0},  {14, 1, 0},  {14, 1, -5}, {15, 2, 1},  {16, 1, 1},  {18, 2, 0},
        {18, 2, -1}, {18, 1, -1}, {21, 2, 0},  {21, 1, 0},  {21, 0, 0},  {22, 0, 1},  {23, 2, 0},  {24, 2, -1},
        {25, 1, 0},  {26, 1, -1}, {27, 2, 0},  {28, 0, 0},  {29, 2, 1},  {30, 1, 0},  {31, 2, 0},  {32, 1, -1},
        {33, 2, -1},
    };
    for (const Case& c : cases) {
        const auto [left, rate] = facts::finishNear(c.lev, c.threshold, c.past);
        SCOPED_TRACE("level " + std::to_string(c.lev) + " with " + std::to_string(left) + " s");
        LevelGame g(0, 23);
        shelltest::storeBeforeStart(g, {{"rate" + std::to_string(c.lev), 4.0}});  // a better finish before
        g.open(c.lev);
        g.completeWith(left);
        g.host->advance(200);
        EXPECT_EQ(g.main().ratings()[static_cast<std::size_t>(c.lev)], rate);
        EXPECT_EQ(g.storedRating(c.lev), rate);
        EXPECT_EQ(g.L().secondsLeft(), 0) << "the seconds left are spent on the rating";
        EXPECT_FALSE(g.panelIn()) << "no phase panel after the last phase";
    }
}

TEST(Rating, ALaterFinishWithFewerSecondsLeftLowersTheSlot) {
    LevelGame g(0, 33);
    g.toTitle();
    shelltest::toLevelSelect(g);
    for (auto [left, rate] : {std::pair{12.0, 4}, std::pair{3.0, 2}}) {
        shelltest::pickLevel(g, 18);
        g.entered();
        g.completeWith(left);
        // Back on the level select after the reward scene.
        g.host->advance(7000);
        eng::Clip* next = g.host->clip("bigchar.nextbtn");
        ASSERT_NE(next, nullptr);
        ASSERT_TRUE(next->visible);
        g.host->tap("bigchar.nextbtn");
        ASSERT_EQ(g.main().currentLabel(), "select_page");
        EXPECT_EQ(g.host->clip("comm.comlevel.leve18.star18")->currentFrame(), rate);
        EXPECT_EQ(flushedRating(g, 18), rate);
    }
}
