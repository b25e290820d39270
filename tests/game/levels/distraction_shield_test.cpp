// A tap on the distraction after it has put the input shield up takes the shield down with it.
#include "level_fixture.hpp"

using leveltest::LevelGame;

TEST(DistractionShield, ATapAfterTheShieldCameUpHidesItAgain) {
    struct Case {
        int lev;
        int frame;  // the distraction's frame when tapped: the shield is up, the tap still reaches it
        const char* when;
    };
    const Case cases[] = {
        {1, 57, "level 1 between its shield frame 56 and its arrival at 59"},
        {9, 82, "level 9 between its shield frame 81 and its arrival at 84"},
        {6, 3, "level 6 caught on its frame 3 after the spotting"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        LevelGame g(c.lev);
        g.toPlay();
        g.waitUntil([&] { return g.L().secondsLeft() == 30; });
        eng::Clip& bird = *g.L().distraction();
        // Kept at bay without kissing and without tapping the distraction.
        ASSERT_TRUE(g.playUntil([&] { return bird.currentFrame() >= c.frame; }, 30 * 10, false, false))
            << "the distraction never reached frame " << c.frame;
        ASSERT_EQ(bird.currentFrame(), c.frame);
        ASSERT_TRUE(g.L().shield().visible) << "the shield is not up yet";
        ASSERT_TRUE(bird.pointerLook) << "the distraction is not armed";
        ASSERT_TRUE(g.host->tap(bird)) << "the tap does not reach the distraction";
        EXPECT_EQ(bird.currentFrame(), 1);
        EXPECT_FALSE(bird.pointerLook);
        EXPECT_FALSE(g.L().shield().visible) << "the shield stays up after the tap";
    }
}
