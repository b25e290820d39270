// Level 11's phone: it rings for watcher 1 half a second after his watch cue starts off the
// stage, and a tap that turns watcher 1 back silences it.
#include "level_fixture.hpp"

using leveltest::LevelGame;

namespace {

eng::Clip& cell(LevelGame& g) { return *g.child("cell"); }

// Until the cue interval starts watcher 1's cue; returns the time it started.
double untilCueOfWatcher1(LevelGame& g) {
    g.waitUntil([&] {
        return g.L().cueTimer() != 0 && !g.L().watcherLooking() && g.L().cueOrder()[static_cast<std::size_t>(g.L().nextCue())] == 1;
    });
    EXPECT_TRUE(g.tickUntil([&] { return g.L().cueTimer() == 0; }, 30 * 15)) << "no cue started";
    return g.host->now();
}

}  // namespace

TEST(Phone, WatcherOnesCueRunsOffTheStageThePhoneRingsHalfASecondLaterAndHeTurns) {
    LevelGame g(11, 2);
    g.toPlay();
    EXPECT_EQ(g.L().cueOrder(), std::vector<int>{1}) << "every cue of phase 1 is announced by the phone";
    for (int cue = 1; cue <= 2; ++cue) {
        const double started = untilCueOfWatcher1(g);
        eng::Clip& indicator = *g.child("indicator_mc");
        EXPECT_EQ(indicator.x, facts::cueSpot(11, 1).x);
        EXPECT_EQ(indicator.y, facts::cueSpot(11, 1).y);
        EXPECT_GT(indicator.currentFrame(), 1) << "the cue still plays";
        EXPECT_FALSE(indicator.boundsOnStage().overlaps({0, 0, 1280, 720})) << "off the stage";
        while (cell(g).currentFrame() == 1 && g.host->now() - started < 1000) g.host->tick();
        EXPECT_NEAR(g.host->now() - started, 500, 34) << cue;
        EXPECT_LE(cell(g).currentFrame(), 3) << cue << ": rings from frame 2";
        // The cue's end, not the phone, turns him.
        EXPECT_FALSE(g.L().watcherLooking());
        ASSERT_TRUE(g.tickUntil([&] { return g.L().watcherLooking(); }, 30 * 3)) << cue;
        EXPECT_EQ(g.watcher(1).currentFrame(), 2) << cue;
        EXPECT_EQ(indicator.x, 1477.5);
        const int ringing = cell(g).currentFrame();
        EXPECT_GT(ringing, 1) << "the phone plays on through the cue's end";
        // The tap that turns him back stops the phone on its rest frame at once.
        g.tapWatcher(1);
        EXPECT_EQ(g.watcher(1).currentFrame(), 1);
        EXPECT_EQ(cell(g).currentFrame(), 1) << cue;
        g.host->tick(5);
        EXPECT_EQ(cell(g).currentFrame(), 1) << cue << ": and it rests there";
    }
}

TEST(Phone, APauseNeitherKeepsThePhoneFromRingingNorStopsIt) {
    LevelGame g(11, 2);
    g.toPlay();
    const double started = untilCueOfWatcher1(g);
    g.host->advance(200);
    g.host->tap(*g.child("pause_mc"));
    ASSERT_TRUE(g.L().paused());
    while (cell(g).currentFrame() == 1 && g.host->now() - started < 1500) g.host->tick();
    EXPECT_NEAR(g.host->now() - started, 500, 34);
    const int f = cell(g).currentFrame();
    g.host->tick(3);
    EXPECT_EQ(cell(g).currentFrame(), f + 3);
}

TEST(Phone, TapsOnOtherWatchersLeaveThePhoneAndEveryPhaseStartRestsIt) {
    LevelGame g(11, 4);
    g.reachPhase(2);
    // Watcher 2's cue plays on his own spot; the phone is not called.
    g.untilCueOf(2);
    EXPECT_EQ(g.child("indicator_mc")->x, facts::cueSpot(11, 2).x);
    EXPECT_EQ(g.child("indicator_mc")->y, facts::cueSpot(11, 2).y);
    g.host->advance(600);
    EXPECT_EQ(cell(g).currentFrame(), 1);
    ASSERT_TRUE(g.tickUntil([&] { return g.L().watcherLooking(); }, 30 * 15));
    // Set ringing (its own animation could still be going): a tap on watcher 2 leaves it be.
    cell(g).gotoAndPlay(7);
    g.tapWatcher(2);
    EXPECT_GT(cell(g).currentFrame(), 7);
    // A phase won while it rings: the next phase start rests it.
    ASSERT_TRUE(g.winPhase());
    cell(g).gotoAndStop(9);
    g.nextPhase();
    EXPECT_EQ(cell(g).currentFrame(), 1);
}
