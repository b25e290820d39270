// The level table's rows of levels 1, 6, 8 and 9 as their scenes play them.
#include "level_fixture.hpp"

using leveltest::LevelGame;

TEST(LevelData, EachLevelPlaysItsOwnFramesSpotsAndPhases) {
    for (int lev : {1, 6, 8, 9}) {
        const game::LevelData& c = gametest::tableLevel(lev);
        LevelGame g(lev);
        const eng::Symbol& s = *g.L().symbol();
        // Play runs up to the frame labelled "try".
        const int tryFrame = s.frameOfLabel("try").value_or(0);
        EXPECT_EQ(s.labelAt(1), "play") << lev;
        EXPECT_EQ(s.labelAt(tryFrame - 1), "play") << lev;
        g.toPlay();
        g.host->advance(1000);
        EXPECT_EQ(g.couple().x, c.coupleSpot.x) << lev;
        EXPECT_EQ(g.couple().y, c.coupleSpot.y) << lev;
        // The first heart starts at the heart spot and rises to the level's height.
        g.pressCouple();
        g.host->advance(420);
        eng::Clip* heart = nullptr;
        for (const auto& k : g.main().cont_mc()->children())
            if (k->symbol() && k->symbol()->name == "heart") heart = k.get();
        ASSERT_NE(heart, nullptr) << lev;
        EXPECT_EQ(heart->x, c.heartSpot.x) << lev;
        EXPECT_NEAR(heart->y, c.heartSpot.y, (c.heartSpot.y - c.heartRise) * 0.05) << lev;
        eng::Ref<eng::Clip> ref(heart);
        g.host->advance(600);
        if (ref) {
            EXPECT_LT(ref->y, c.heartSpot.y - (c.heartSpot.y - c.heartRise) * 0.5) << lev;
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
        EXPECT_EQ(g.L().timerCnt, gametest::tableLevel(8).phases[static_cast<std::size_t>(phase - 1)].levelTime);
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
