#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <limits>
#include <thread>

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

namespace {
// Runs one tick on another thread and waits for it at most `bound`. A tick that never returns
// cannot be stopped from outside: the test program ends at once with the reason.
void tickWithin(headless::HeadlessHost& host, std::chrono::seconds bound, const char* what) {
    std::promise<void> done;
    std::future<void> returned = done.get_future();
    std::thread([&host, done = std::move(done)]() mutable {
        host.tick();
        done.set_value();
    }).detach();
    if (returned.wait_for(bound) == std::future_status::ready) return;
    std::fprintf(stderr, "FAILED: %s: a tick did not return within %lld s\n", what, static_cast<long long>(bound.count()));
    std::fflush(stderr);
    std::_Exit(1);
}
}  // namespace

TEST_F(Timers, AnIntervalOfNoTimeRunsABoundedNumberOfBeatsAndNeverHangsTheTick) {
    // A tick is 100 ms here; the clock counts in milliseconds, so no interval beats more often than
    // once a millisecond of it.
    const double none[] = {0.0, -5.0, std::numeric_limits<double>::quiet_NaN()};
    for (double period : none) {
        SCOPED_TRACE("period " + std::to_string(period));
        World fresh;
        fresh.load(stageJson("main", R"("main": {})"));
        fresh.start();
        int beats = 0;
        const int id = fresh.rt().setInterval(nullptr, period, [&] { ++beats; });
        bool later = false;
        fresh.rt().setTimeout(nullptr, 60, [&] { later = true; });
        for (int tick = 1; tick <= 3; ++tick) {
            const int before = beats;
            tickWithin(*fresh.host, std::chrono::seconds(10), "an interval of no time");
            EXPECT_GE(beats - before, 1) << "tick " << tick << ": the interval did not run";
            EXPECT_LE(beats - before, 100) << "tick " << tick << ": more beats than milliseconds";
        }
        EXPECT_TRUE(later) << "a timer due in the same tick did not run";
        fresh.rt().clearInterval(id);
    }
}

// The hosts feed the runtime their clock; should theirs go back (a changed system time), the
// runtime's stays where it was, and what has run does not run again.
TEST_F(Timers, AClockThatGoesBackIsHeldAndRunsNoTimerTwice) {
    int once = 0, beats = 0;
    w.rt().setTimeout(nullptr, 250, [&] { ++once; });
    w.rt().setInterval(nullptr, 100, [&] { ++beats; });
    struct Reading {
        double host, runtime;
        int beats;
    } readings[] = {
        {300, 300, 3},  // beats at 100, 200 and 300, the delay at 250
        {150, 300, 3},  // back: nothing moves, nothing runs
        {0, 300, 3},
        {320, 320, 3},  // forward again, but not yet to the next beat
        {400, 400, 4},
    };
    for (const Reading& r : readings) {
        w.rt().setNow(r.host);
        w.rt().tick();
        EXPECT_EQ(w.rt().now(), r.runtime) << "host clock " << r.host;
        EXPECT_EQ(beats, r.beats) << "host clock " << r.host;
    }
    EXPECT_EQ(once, 1);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    w.rt().setNow(nan);
    EXPECT_EQ(w.rt().now(), 400) << "a clock reading of no number";
}
