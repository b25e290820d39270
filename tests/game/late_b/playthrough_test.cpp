// Levels 23 to 33 played from the level select to their end: the reward scene after levels 23 to
// 30, straight back to the level select after 31 to 33, the rating kept in the record.
#include "late_fixture.hpp"

using latetest::LateGame;

TEST(LatePlaythrough, LevelsWithoutExtrasEndOnTheLevelSelect) {
    for (int lev : {31, 32, 33}) {
        LateGame g(0, 90 + static_cast<unsigned long long>(lev));
        latetest::fromLevelSelect(g, lev);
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
        EXPECT_EQ(latetest::storedRating(g, lev), rate) << lev;
    }
}
