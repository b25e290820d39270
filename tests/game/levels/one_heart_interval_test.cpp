// The level keeps one heart interval: a kiss that starts while the hearts of an earlier kiss
// still run replaces them, so that lifting the finger stops every heart.
#include "level_fixture.hpp"

using leveltest::LevelGame;

TEST(OneHeartInterval, ANewKissFromLevelEightsPoseReplacesTheHeartsThatRanOn) {
    LevelGame g(8);
    g.toPlay();
    g.waitUntil([&] { return g.L().secondsLeft() == 30; });
    eng::Clip& bird = *g.L().distraction();
    ASSERT_TRUE(g.playUntil([&] { return bird.currentFrame() >= 50; }, 30 * 10, false, false)) << "the distraction never came";
    // Kissed through the arrival (a watcher who looks is turned back between two kiss ticks).
    for (int i = 0; i < 600 && g.couple().currentFrame() != 5; ++i) {
        if (int w = g.lookingWatcher()) {
            g.release();
            g.tapWatcher(w);
        }
        if (!g.held) g.pressCouple();
        else g.host->tick();
    }
    ASSERT_EQ(g.couple().currentFrame(), 5) << "the arrival never posed the couple";
    ASSERT_TRUE(g.held);
    // A second finger on the posed couple starts a new kiss while the first one's hearts run on.
    ASSERT_FALSE(g.L().watcherLooking());
    g.host->press(g.couple());
    ASSERT_EQ(g.couple().currentFrame(), 2);
    g.release();
    // The hearts in flight are gone after their 1 s rise; no new one comes.
    g.host->advance(1100);
    EXPECT_EQ(g.heartsUp(), 0) << "hearts still rise after the kiss was let go";
    g.host->advance(1000);
    EXPECT_EQ(g.heartsUp(), 0) << "hearts still rise after the kiss was let go";
}
