// The data of levels 1, 6, 8 and 9 as their scenes play it.
#include "level_fixture.hpp"

using leveltest::LevelGame;

TEST(LevelData, EachLevelPlaysItsOwnFramesSpotsAndPhases) {
    struct Case {
        int lev, tryFrame, phases;
        eng::Point couple, heart;
        double rise;
        bool frame5;
    };
    for (Case c : {Case{1, 4, 3, {619.8, 587.9}, {655.65, 462.85}, 300, false},
                   Case{6, 4, 4, {288, 589.25}, {320, 462.85}, 200, false},
                   Case{8, 10, 4, {643.9, 558.1}, {675.9, 432.85}, 200, true},
                   Case{9, 12, 4, {523.95, 552.25}, {563.95, 432.85}, 200, true}}) {
        LevelGame g(c.lev);
        const eng::Symbol& s = *g.L().symbol();
        EXPECT_EQ(s.labelAt(1), "play") << c.lev;
        EXPECT_EQ(s.labelAt(c.tryFrame), "try") << c.lev;
        EXPECT_EQ(s.labelAt(c.tryFrame - 1), "play") << c.lev;
        EXPECT_EQ(g.L().lastPhase(), c.phases) << c.lev;
        EXPECT_EQ(g.L().data().coupleFrame5, c.frame5) << c.lev;
        g.toPlay();
        g.host->advance(1000);
        EXPECT_EQ(g.couple().x, c.couple.x) << c.lev;
        EXPECT_EQ(g.couple().y, c.couple.y) << c.lev;
        // The first heart starts at the heart spot and rises to the level's height.
        g.pressCouple();
        g.host->advance(420);
        eng::Clip* heart = nullptr;
        for (const auto& k : g.main().cont_mc()->children())
            if (k->symbol() && k->symbol()->name == "heart") heart = k.get();
        ASSERT_NE(heart, nullptr) << c.lev;
        EXPECT_EQ(heart->x, c.heart.x) << c.lev;
        EXPECT_NEAR(heart->y, c.heart.y, (c.heart.y - c.rise) * 0.05) << c.lev;
        eng::Ref<eng::Clip> ref(heart);
        g.host->advance(600);
        if (ref) {
            EXPECT_LT(ref->y, c.heart.y - (c.heart.y - c.rise) * 0.5) << c.lev;
        }
        g.release();
    }
}

TEST(LevelData, FourPhaseLevelsShowTheirFourthWatcherInPhaseFourOnly) {
    LevelGame g(8, 5);
    g.toPlay();
    for (int phase = 1; phase <= 4; ++phase) {
        for (int w = 1; w <= 4; ++w) EXPECT_EQ(g.watcher(w).visible, w <= phase) << "phase " << phase << " watcher " << w;
        EXPECT_EQ(static_cast<int>(g.L().genArray.size()), phase);
        EXPECT_EQ(g.L().timerCnt, 50 + 10 * phase);
        if (phase == 4) break;
        ASSERT_TRUE(g.winPhase());
        g.nextPhase();
        g.toPlay();
        EXPECT_EQ(g.L().ranCnt, 0);
        EXPECT_EQ(g.L().lifeCnt, 0);
    }
    // A failed phase 4 is replayed as phase 4, every watcher idle, the extra life hidden.
    ASSERT_TRUE(g.tickUntil([&] { return g.L().caughtVar; }, 30 * 20));
    for (int i = 0; i < 3; ++i) {
        g.pressCouple();
        g.release();
    }
    g.tryAgain();
    EXPECT_EQ(g.L().levels, 4);
    for (int w = 1; w <= 4; ++w) {
        EXPECT_TRUE(g.watcher(w).visible);
        EXPECT_EQ(g.watcher(w).currentFrame(), 1);
    }
    EXPECT_FALSE(g.child("exlife")->visible);
}
