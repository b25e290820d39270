#include <gtest/gtest.h>

#include "fixture.hpp"

using namespace enginetest;

namespace {
struct Timers : ::testing::Test {
    World w;
    std::vector<std::string> log;
    void SetUp() override {
        w.load(stageJson("main", R"("main": {})"));
        w.start();
    }
    std::function<void()> note(std::string s) {
        return [this, s] { log.push_back(s + "@" + std::to_string(static_cast<int>(w.host->now()))); };
    }
};
}  // namespace

TEST_F(Timers, AnIntervalKeepsItsBeat) {
    // Made at 100 with 250 ms against 100 ms ticks: due at 350, 600, 850, each run on the first
    // tick at or after; a late run does not push the next beat back.
    w.host->tick();
    int id = w.rt().setInterval(nullptr, 250, note("i"));
    w.host->advance(900);
    EXPECT_EQ(log, (std::vector<std::string>{"i@400", "i@600", "i@900"}));
    w.rt().clearInterval(id);
    w.host->advance(1000);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(Timers, DueTimersRunEarliestFirstAndTiesInCreationOrder) {
    w.rt().setTimeout(nullptr, 300, note("c"));
    w.rt().setTimeout(nullptr, 250, note("b"));
    w.rt().setTimeout(nullptr, 250, note("b2"));
    w.rt().setTimeout(nullptr, 200, note("a"));
    w.host->advance(300);
    EXPECT_EQ(log, (std::vector<std::string>{"a@200", "b@300", "b2@300", "c@300"}));
}

TEST_F(Timers, IdsAreUniqueAndClearingUnknownOrClearedIdsDoesNothing) {
    int a = w.rt().setTimeout(nullptr, 0, note("a"));
    w.rt().clearTimeout(a);
    int b = w.rt().setInterval(nullptr, 100, note("b"));
    EXPECT_NE(a, 0);
    EXPECT_NE(a, b);
    w.rt().clearInterval(a);      // already cleared
    w.rt().clearInterval(0);      // "none"
    w.rt().clearInterval(12345);  // never made
    w.host->tick();
    EXPECT_EQ(log, (std::vector<std::string>{"b@100"}));
    int c = w.rt().setTimeout(nullptr, 0, [] {});
    EXPECT_GT(c, b);
}

TEST_F(Timers, AZeroDelayNeverRunsSynchronously) {
    w.rt().setTimeout(nullptr, 0, [this] {
        log.push_back("outer");
        w.rt().setTimeout(nullptr, 0, [this] { log.push_back("inner"); });
    });
    EXPECT_TRUE(log.empty());
    w.host->tick();
    EXPECT_EQ(log, (std::vector<std::string>{"outer"}));  // the inner one waits for the next timer phase
    w.host->tick();
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(Timers, AnIntervalMayClearItselfAndOthers) {
    int other = 0;
    int self = 0;
    self = w.rt().setInterval(nullptr, 100, [&] {
        log.push_back("self");
        w.rt().clearInterval(self);
        w.rt().clearInterval(other);
    });
    other = w.rt().setInterval(nullptr, 100, note("other"));
    w.host->advance(500);
    EXPECT_EQ(log, (std::vector<std::string>{"self"}));
}

TEST_F(Timers, IntervalsBehindTheClockCatchUpBeatByBeatInTimeOrder) {
    // One tick of 100 ms covers several beats of each: they interleave by due time, ties in
    // creation order, as if the clock had moved a millisecond at a time.
    w.rt().setInterval(nullptr, 30, [this] { log.push_back("a"); });
    w.rt().setInterval(nullptr, 45, [this] { log.push_back("b"); });
    w.rt().setTimeout(nullptr, 50, [this] { log.push_back("c"); });
    w.host->tick();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "a", "a", "b"}));  // 30 45 50 60 90 90
}

TEST_F(Timers, AnIntervalFarBehindRunsABoundedNumberOfBeatsAndKeepsItsBeat) {
    int beats = 0;
    const int id = w.rt().setInterval(nullptr, 1, [&] { ++beats; });
    w.rt().setTimeout(nullptr, 99, note("after"));
    w.host->tick();  // 100 beats due at once: 64 run, the rest are skipped
    EXPECT_EQ(beats, 64);
    EXPECT_EQ(log, (std::vector<std::string>{"after@100"}));  // a timer due later still runs
    w.host->tick();
    EXPECT_EQ(beats, 128);
    w.rt().clearInterval(id);
}
