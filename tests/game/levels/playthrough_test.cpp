// Each level played as a player plays it: picked on the level select, every phase won, the
// reward scene, and back on the level select with the rating kept in the record.
#include "level_fixture.hpp"
#include "shell/shell_steps.hpp"

using leveltest::LevelGame;

TEST(Playthrough, EachLevelFromTheLevelSelectToTheRewardScene) {
    for (int lev : {1, 6, 8, 9}) {
        LevelGame g(0, 40 + static_cast<unsigned long long>(lev));
        g.toTitle();
        shelltest::toLevelSelect(g);
        shelltest::pickLevel(g, lev);
        ASSERT_EQ(g.main().currentLabel(), "gamepage1") << lev;
        g.entered();
        ASSERT_NE(g.level(), nullptr) << lev;
        EXPECT_EQ(g.host->clip("cont_mc.level" + std::to_string(lev)), g.level());
        const int phases = g.L().lastPhase();
        int panels = 0;
        for (int phase = 1; phase <= phases; ++phase) {
            g.toPlay();
            ASSERT_TRUE(g.winPhase()) << "level " << lev << " phase " << phase;
            if (phase < phases) {
                g.nextPhase();
                ++panels;
            }
        }
        EXPECT_EQ(panels, phases - 1);
        const int rate = g.main().ratings[static_cast<std::size_t>(lev)];
        EXPECT_GE(rate, 2) << lev;
        // The level-complete panel, the couple's drop, then the reward scene and its button.
        g.host->advance(7000);
        eng::Clip* next = g.host->clip("bigchar.nextbtn");
        ASSERT_NE(next, nullptr);
        ASSERT_TRUE(next->visible) << lev;
        g.host->tap("bigchar.nextbtn");
        EXPECT_EQ(g.main().currentLabel(), "select_page") << lev;
        EXPECT_FALSE(g.main().totalClockHeld);
        EXPECT_EQ(g.level(), nullptr);
        EXPECT_EQ(g.host->clip("comm.comlevel.leve" + std::to_string(lev) + ".star" + std::to_string(lev))->currentFrame(), rate);
        // What the record made durable: the rating and the kiss score of the last phase panel.
        g.host->record.restart();
        auto stored = g.host->record.store("levels").get("rate" + std::to_string(lev));
        ASSERT_TRUE(stored.has_value()) << lev;
        EXPECT_EQ(std::get<double>(*stored), rate) << lev;
        EXPECT_TRUE(g.host->record.store("levels").get("levelScore").has_value());
    }
}
