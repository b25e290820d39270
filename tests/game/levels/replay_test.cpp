// The replay of a failed phase: it starts from an empty kiss meter, whatever the failed attempt
// had filled and however it failed, and its try button parks the heads-up display at once.
#include "level_fixture.hpp"

using leveltest::LevelGame;

TEST(Replay, TheKissMeterStartsTheReplayEmpty) {
    enum class Failure { ThreeCatches, TimeUp };
    for (Failure how : {Failure::ThreeCatches, Failure::TimeUp}) {
        SCOPED_TRACE(how == Failure::ThreeCatches ? "three catches" : "time up");
        LevelGame g(1);
        g.toPlay();
        ASSERT_TRUE(g.playUntil([&] { return g.meterFrame() >= 20; }, 30 * 30)) << "the meter never got to frame 20";
        if (g.held) g.release();
        if (how == Failure::ThreeCatches) {
            ASSERT_NE(g.untilAnyLooking(30 * 30), 0) << "no watcher ever looked";
            for (int i = 0; i < 3; ++i) {
                g.pressCouple();
                g.release();
            }
        } else {
            ASSERT_TRUE(g.playUntil([&] { return g.L().phaseLost(); }, 30 * 70, false)) << "the time never ran out";
        }
        ASSERT_TRUE(g.L().phaseLost());
        ASSERT_GE(g.meterFrame(), 20) << "the failure emptied the meter already";
        g.tryAgain();
        EXPECT_EQ(g.meterFrame(), 1) << "the replay shows the failed attempt's meter";
        // Still empty when the heads-up display is back and the cues run.
        g.toPlay();
        EXPECT_EQ(g.meterFrame(), 1);
    }
}

namespace {

// Level 1's phase 1 failed by three catches, its level-failed panel in.
void failedByCatches(LevelGame& g) {
    g.toPlay();
    ASSERT_NE(g.untilAnyLooking(30 * 30), 0) << "no watcher ever looked";
    for (int i = 0; i < 3; ++i) {
        g.pressCouple();
        g.release();
    }
    ASSERT_TRUE(g.L().phaseLost());
    ASSERT_TRUE(g.tickUntil([&] { return g.failedPanelIn() && g.main().failedPanel()->y <= 400; }, 900))
        << "the level-failed panel never came in";
}

}  // namespace

TEST(Replay, TheTryButtonParksTheDisplayAtOnceAboveTheScreen) {
    LevelGame g(1);
    failedByCatches(g);
    ASSERT_GT(g.child("Loader_Mc")->y, 0) << "the display is not in play";
    g.host->tap(*g.main().failedPanel()->getChildByName("try_btn"));
    // Each element at its x in play, with its y negated.
    struct Parked {
        const char* child;
        double x, y;
    };
    const Parked parked[] = {{"Loader_Mc", 564.1, -58.05}, {"life1", 829.7, -52},   {"life2", 934.8, -52},
                             {"life3", 1033.8, -52},       {"home_mc", 68.1, -61},  {"mute_mc", 180.2, -61},
                             {"pause_mc", 292, -61},       {"tbox", 1196.8, -55.05}, {"timer_txt", 1135.45, -15.8}};
    for (const Parked& p : parked) {
        EXPECT_EQ(g.child(p.child)->x, p.x) << p.child;
        EXPECT_EQ(g.child(p.child)->y, p.y) << p.child;
    }
}
