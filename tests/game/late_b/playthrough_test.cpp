// Levels 23 to 33 played from the level select to their end: the reward scene after levels 23 to
// 30, straight back to the level select after 31 to 33, the rating kept in the record.
#include "late_b_fixture.hpp"

using lateb::LateGame;

TEST(Levels23To33Playthrough, LevelsWithoutExtrasEndOnTheLevelSelect) {
    for (int lev : {31, 32, 33}) {
        LateGame g(0, 90 + static_cast<unsigned long long>(lev));
        lateb::fromLevelSelect(g, lev);
        ASSERT_NE(g.level(), nullptr) << lev;
        EXPECT_EQ(g.L().lastPhase(), 4);
        EXPECT_EQ(g.child("exlife"), nullptr) << lev;
        g.playAll();
        const int rate = g.main().rate[static_cast<std::size_t>(lev)];
        EXPECT_GE(rate, 2) << lev;
        // The panel shows for 3 s and leaves in 0.5 s; then the level select, with no reward scene.
        g.host->advance(3300);
        EXPECT_EQ(g.main().currentLabel(), "gamepage1") << lev;
        g.host->advance(400);
        EXPECT_EQ(g.main().currentLabel(), "select_page") << lev;
        EXPECT_EQ(g.level(), nullptr);
        EXPECT_EQ(g.host->clip("comm.comlevel.leve" + std::to_string(lev) + ".star" + std::to_string(lev))->currentFrame(), rate);
        EXPECT_EQ(lateb::storedRating(g, lev), rate) << lev;
    }
}

TEST(Levels23To33Playthrough, Levels23To30EndOnTheRewardSceneAndLevel30sIsItsFixedForm) {
    for (int lev = 23; lev <= 30; ++lev) {
        LateGame g(0, 70 + static_cast<unsigned long long>(lev));
        lateb::fromLevelSelect(g, lev);
        ASSERT_NE(g.level(), nullptr) << lev;
        EXPECT_EQ(g.host->clip("cont_mc.level" + std::to_string(lev)), g.level());
        ASSERT_NE(g.child("exlife"), nullptr) << lev;
        g.playAll();
        const int rate = g.main().rate[static_cast<std::size_t>(lev)];
        EXPECT_GE(rate, 2) << lev;
        EXPECT_EQ(lateb::storedRating(g, lev), rate) << "written before the reward scene";
        // The panel's 3 s and 0.5 s, the couple's 1 s drop, then the reward scene slides in.
        g.host->advance(7000);
        EXPECT_EQ(g.main().currentLabel(), "gamepage1");
        eng::Clip* next = g.host->clip("bigchar.nextbtn");
        ASSERT_NE(next, nullptr);
        ASSERT_TRUE(next->visible) << lev;
        if (lev == 30) {
            // Two characters with the first and the third speech texts, however often it is played.
            EXPECT_EQ(g.host->clip("bigchar")->currentFrame(), 3);
            EXPECT_EQ(g.host->clip("bigchar.d1.d")->currentFrame(), 1);
            EXPECT_EQ(g.host->clip("bigchar.d2.d")->currentFrame(), 4);
        }
        g.host->tap("bigchar.nextbtn");
        EXPECT_EQ(g.main().currentLabel(), "select_page") << lev;
        EXPECT_EQ(g.host->clip("comm.comlevel.leve" + std::to_string(lev) + ".star" + std::to_string(lev))->currentFrame(), rate);
    }
}

TEST(Levels23To33Rating, TheRatingComesFromTheSecondsLeftAndAWorseFinishLowersIt) {
    // On, under or over one of the level's thresholds (0 to 2).
    struct Case {
        int lev, threshold;
        double past;
    };
    for (Case c : {Case{23, 2, 0}, Case{24, 2, -1}, Case{25, 1, 0}, Case{26, 1, -1}, Case{27, 2, 0}, Case{28, 0, 0},
                   Case{29, 2, 1}, Case{30, 1, 0}, Case{31, 2, 0}, Case{32, 1, -1}, Case{33, 2, -1}}) {
        const auto [left, rate] = gametest::finishNear(c.lev, c.threshold, c.past);
        LateGame g(c.lev, 23);
        g.main().rate[static_cast<std::size_t>(c.lev)] = 4;  // a better finish before
        g.completeWith(left);
        g.host->advance(200);
        EXPECT_EQ(g.main().rate[static_cast<std::size_t>(c.lev)], rate) << "level " << c.lev << " with " << left << " s";
        EXPECT_EQ(lateb::storedRating(g, c.lev), rate) << c.lev;
        EXPECT_EQ(g.L().timerCnt, 0) << c.lev << ": the seconds left are spent on the rating";
    }
}
