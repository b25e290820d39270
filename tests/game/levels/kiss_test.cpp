// Kissing: the meter's fill, split kisses, the release, and the winning tick in the watch state.
#include "level_fixture.hpp"

using leveltest::LevelGame;

TEST(KissMeter, FillsAfterTheRowsNumberOfKissTicks) {
    struct Case {
        int lev, phase, ticks;
    };
    for (Case c : {Case{1, 1, 622}, Case{1, 2, 766}, Case{1, 3, 905}, Case{6, 4, 1106}}) {
        LevelGame g(c.lev);
        g.reachPhase(c.phase);
        ASSERT_EQ(g.L().phase(), c.phase);
        const double before = g.main().kissScore();
        ASSERT_TRUE(g.winPhase()) << "level " << c.lev << " phase " << c.phase;
        EXPECT_EQ(g.main().kissScore() - before, c.ticks) << "level " << c.lev << " phase " << c.phase;
        EXPECT_EQ(g.meterFrame(), 100);
        EXPECT_EQ(g.L().livesLost(), 0);
    }
}

TEST(KissMeter, ShowsTheRoundedSumAndKeepsItBetweenKisses) {
    LevelGame g(1);
    g.toPlay();
    g.pressCouple();
    g.host->tick(8);  // nine kiss ticks: 1.44 still shows frame 1
    EXPECT_EQ(g.meterFrame(), 1);
    g.host->tick();  // the tenth: 1.6 rounds to 2
    EXPECT_EQ(g.meterFrame(), 2);
    g.release();
    EXPECT_EQ(g.couple().currentFrame(), 1);
    g.host->tick(30);
    EXPECT_EQ(g.meterFrame(), 2);
    EXPECT_NEAR(g.L().meterSum(), 1.6, 1e-9);
}

TEST(KissMeter, ASplitKissFillsLikeOneKiss) {
    LevelGame g(1, 7);
    g.toPlay();
    const double before = g.main().kissScore();
    // 300 ticks, a release, then the rest: the meter goes on from where it stood.
    ASSERT_TRUE(g.playUntil([&] { return g.main().kissScore() - before >= 300; }, 30 * 60));
    g.release();
    EXPECT_EQ(g.main().kissScore() - before, 300);
    EXPECT_EQ(g.meterFrame(), 48);
    g.host->tick(20);
    ASSERT_TRUE(g.winPhase());
    EXPECT_EQ(g.main().kissScore() - before, 622);
}

TEST(KissMeter, TheFillingTickWinsEvenWhileAWatcherLooks) {
    LevelGame g(1);
    g.toPlay();
    g.fillAlmost();
    // Let the watcher turn, then give the last kiss tick while he looks.
    g.waitUntil([&] { return g.L().watcherLooking(); });
    ASSERT_TRUE(g.L().watcherLooking());
    g.pressCouple();
    EXPECT_EQ(g.meterFrame(), 100);
    EXPECT_EQ(g.L().livesLost(), 0);
    EXPECT_EQ(g.child("life1")->scaleX, 0.9);
    EXPECT_FALSE(g.L().watcherLooking());
    g.host->advance(150);
    EXPECT_EQ(g.L().phase(), 2);  // won
}

TEST(KissMeter, APressOnTheKissingCoupleWithNobodyLookingDoesNothing) {
    LevelGame g(1);
    g.toPlay();
    g.pressCouple();
    g.host->tick(3);
    const double score = g.main().kissScore();
    g.host->press(g.couple());  // a second finger while the first still holds
    EXPECT_EQ(g.couple().currentFrame(), 2);
    EXPECT_EQ(g.main().kissScore(), score + 1);
    EXPECT_EQ(g.L().livesLost(), 0);
    g.release();
    EXPECT_EQ(g.couple().currentFrame(), 1);
}

TEST(KissMeter, HeartsRiseFromTheHeartSpotEvery400ms) {
    LevelGame g(1);
    g.toPlay();
    auto hearts = [&] {
        int n = 0;
        for (const auto& c : g.main().levelContainer()->children())
            if (c->symbol() && c->symbol()->name == "heart") ++n;
        return n;
    };
    g.pressCouple();
    g.host->advance(1000);
    EXPECT_EQ(hearts(), 2);  // at 400 and 800 ms
    g.release();
    g.host->advance(1500);
    EXPECT_EQ(hearts(), 0);  // risen and removed
}
