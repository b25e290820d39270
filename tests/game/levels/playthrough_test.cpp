// Every level played as a player plays it: picked on the level select, every phase won, then
// the reward scene or, where the level table says so, straight back to the level select, with
// the rating kept in the record.
#include "level_fixture.hpp"

using leveltest::LevelGame;

TEST(Playthrough, EachLevelFromTheLevelSelectToWhereItEnds) {
    for (int lev = 1; lev <= 33; ++lev) {
        SCOPED_TRACE("level " + std::to_string(lev));
        LevelGame g(0, 40 + static_cast<unsigned long long>(lev));
        g.fromLevelSelect(lev);
        ASSERT_EQ(g.main().currentLabel(), "gamepage1");
        ASSERT_NE(g.level(), nullptr);
        EXPECT_EQ(g.host->clip("cont_mc.level" + std::to_string(lev)), g.level());
        const game::LevelData& d = g.L().data();
        EXPECT_EQ(g.L().distraction() != nullptr, d.distraction != game::DistractionKind::None);
        EXPECT_EQ(g.child("exlife") != nullptr, d.extras) << "an extra life only where kissing has its extras";
        g.playAll();
        const int rate = g.main().ratings()[static_cast<std::size_t>(lev)];
        EXPECT_GE(rate, 2);
        for (int other = 1; other <= 33; ++other)
            if (other != lev) {
                EXPECT_EQ(g.main().ratings()[static_cast<std::size_t>(other)], 1) << "rate" << other << " written";
            }
        EXPECT_EQ(g.storedRating(lev), rate) << "written before the level ends";
        if (d.endOnLevelSelect) {
            // The panel shows for 3 s and leaves in 0.5 s; then the level select, with no reward scene.
            g.host->advance(3300);
            EXPECT_EQ(g.main().currentLabel(), "gamepage1");
            g.host->advance(400);
        } else {
            // The panel's 3 s and 0.5 s, the couple's 1 s drop, then the reward scene slides in.
            g.host->advance(7000);
            EXPECT_EQ(g.main().currentLabel(), "gamepage1");
            eng::Clip* next = g.host->clip("bigchar.nextbtn");
            ASSERT_NE(next, nullptr);
            ASSERT_TRUE(next->visible);
            if (lev == 30) {
                // Its fixed form: two characters with the first and the third speech texts.
                EXPECT_EQ(g.host->clip("bigchar")->currentFrame(), 3);
                EXPECT_EQ(g.host->clip("bigchar.d1.d")->currentFrame(), 1);
                EXPECT_EQ(g.host->clip("bigchar.d2.d")->currentFrame(), 4);
            }
            g.host->tap("bigchar.nextbtn");
        }
        EXPECT_EQ(g.main().currentLabel(), "select_page");
        EXPECT_FALSE(g.main().totalClockHeld());
        EXPECT_EQ(g.level(), nullptr);
        EXPECT_EQ(g.host->clip("comm.comlevel.leve" + std::to_string(lev) + ".star" + std::to_string(lev))->currentFrame(), rate);
        // What the record made durable: the rating and the kiss score of the last phase panel.
        EXPECT_EQ(g.storedRating(lev), rate);
        EXPECT_TRUE(g.host->record.store("levels").get("levelScore").has_value());
    }
}
