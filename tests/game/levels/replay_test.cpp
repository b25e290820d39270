// The replay of a failed phase starts from an empty kiss meter, whatever the failed attempt
// had filled, and however it failed.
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
            ASSERT_TRUE(g.waitUntil([&] { return g.L().phaseLost(); }, 30 * 70)) << "the time never ran out";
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
