// A press on the kissing couple while a watcher looks is caught at the press, before the next
// kiss tick: that tick neither scores nor fills the meter.
#include "level_fixture.hpp"

using leveltest::LevelGame;

TEST(PressCatch, ThePressIsCaughtBeforeTheKissTicksAgain) {
    LevelGame g(1);
    g.toPlay();
    g.pressCouple();
    // Held through the cue: the tick that turns the watcher has kissed before he looked.
    ASSERT_TRUE(g.tickUntil([&] { return g.L().watcherLooking(); }, 30 * 10)) << "no watcher ever looked";
    ASSERT_EQ(g.L().livesLost(), 0);
    ASSERT_EQ(g.couple().currentFrame(), 2);
    const double score = g.main().kissScore();
    const double sum = g.L().meterSum();
    g.host->press(g.couple());
    EXPECT_EQ(g.L().livesLost(), 1);
    EXPECT_EQ(g.couple().currentFrame(), 3);
    EXPECT_EQ(g.main().kissScore(), score) << "the caught press still kissed a tick";
    EXPECT_EQ(g.L().meterSum(), sum) << "the caught press still filled the meter";
}
