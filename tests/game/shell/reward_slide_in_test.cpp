// While the reward scene slides in, its characters wait on frame 1 and its bubbles, the rate hint
// and the next button are hidden, in each of its three forms.
#include <gtest/gtest.h>

#include "shell_steps.hpp"

using gametest::Game;
using namespace shelltest;

TEST(RewardSlideIn, EveryFormComesInWithItsCharactersWaitingAndNothingSaid) {
    Game g;
    toLevelSelect(g);
    // The forms of a run's first three scenes: one character, two, then the other single one.
    struct Scene {
        int level;
        int form;
    };
    for (Scene s : {Scene{2, 2}, Scene{7, 3}, Scene{15, 1}}) {
        SCOPED_TRACE("level " + std::to_string(s.level) + ", form " + std::to_string(s.form));
        pickLevel(g, s.level);
        game::MainClip& m = g.main();
        // The level's own end is over: the level goes, and the scene starts.
        if (m.level() && m.levelContainer()) m.levelContainer()->removeChild(m.level());
        m.startRewardScene();
        g.host->tick();
        eng::Clip* scene = g.host->clip("bigchar");
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(scene->currentFrame(), s.form);
        ASSERT_TRUE(scene->x != 0 || scene->y != 0) << "the scene is already in";
        auto shown = [&](const char* path) {
            eng::Clip* c = scene->find(path);
            return c && c->visible;
        };
        EXPECT_FALSE(shown("nextbtn"));
        EXPECT_FALSE(shown("rate_mc"));
        EXPECT_FALSE(shown("d1"));
        EXPECT_EQ(scene->find("char_mc")->currentFrame(), 1);
        if (s.form == 3) {
            EXPECT_FALSE(shown("d2")) << "the second character's bubble shows while the scene comes in";
            ASSERT_NE(scene->find("char_mc1"), nullptr);
            EXPECT_EQ(scene->find("char_mc1")->currentFrame(), 1) << "the second character does not wait";
        }
        g.host->advance(2100);
        ASSERT_TRUE(shown("nextbtn")) << "the bubbles never came";
        g.host->tap("bigchar.nextbtn");
        ASSERT_EQ(m.currentLabel(), "select_page");
    }
}
