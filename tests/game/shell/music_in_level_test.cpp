// The tune across the title and a level: the mute state carries into the level and back, and the
// application's activation brings the tune back even while a level is paused.
#include <gtest/gtest.h>

#include "game/levels/level_template.hpp"
#include "shell_steps.hpp"

using gametest::Game;
using namespace shelltest;

namespace {

int loops(Game& g) { return g.host->sound.playingCount("bgSound"); }
eng::Clip* inLevel(Game& g, const std::string& path) { return g.host->clip("cont_mc.level1." + path); }

// Level 1 from the title, its opening moves over.
void toLevelOne(Game& g) {
    g.host->tap("play_btn");
    g.host->tap("play_btn1");
    ASSERT_NO_FATAL_FAILURE(pickLevel(g, 1));
    g.host->advance(4000);
    ASSERT_NE(inLevel(g, "mute_mc"), nullptr);
}

}  // namespace

TEST(MusicInLevel, MutedOnTheTitleTheLevelIsSilentUntilUnmutedThereAndTheTitleStartsTheTuneAgain) {
    Game g;
    g.toTitle();
    g.host->tap("mute_mc");
    ASSERT_NO_FATAL_FAILURE(toLevelOne(g));
    EXPECT_EQ(inLevel(g, "mute_mc")->currentFrame(), 2);
    EXPECT_EQ(loops(g), 0);

    g.host->tap(*inLevel(g, "mute_mc"));
    EXPECT_EQ(inLevel(g, "mute_mc")->currentFrame(), 1);
    EXPECT_FALSE(g.main().muted());
    EXPECT_EQ(loops(g), 1);

    // Home, yes: the level silences the tune and the title starts it once more from its start.
    g.host->tap(*inLevel(g, "home_mc"));
    g.host->advance(1100);
    const std::size_t plays = g.host->sound.plays.size();
    g.host->tap(*inLevel(g, "home_p.yes_btn"));
    g.host->advance(500);
    ASSERT_EQ(g.main().currentLabel(), "start");
    EXPECT_EQ(loops(g), 1);
    EXPECT_EQ(g.host->sound.plays.size(), plays + 1);
    EXPECT_EQ(g.host->sound.plays.back().loops, 2147483647);
    EXPECT_EQ(g.host->clip("mute_mc")->currentFrame(), 1);
}

TEST(MusicInLevel, ActivationBringsTheTuneBackWhileTheLevelStaysPausedAndResumingStartsItAnew) {
    Game g;
    g.toTitle();
    ASSERT_NO_FATAL_FAILURE(toLevelOne(g));
    auto* level = dynamic_cast<game::LevelTemplate*>(g.host->clip("cont_mc.level1"));
    ASSERT_NE(level, nullptr);
    g.host->tap(*inLevel(g, "pause_mc"));
    ASSERT_TRUE(level->paused());
    EXPECT_EQ(loops(g), 0);

    g.host->deactivate();
    EXPECT_EQ(loops(g), 0);
    g.host->activate();
    EXPECT_EQ(loops(g), 1);
    EXPECT_TRUE(level->paused());
    EXPECT_TRUE(inLevel(g, "pauseBg_mc")->visible);

    const std::size_t plays = g.host->sound.plays.size();
    g.host->tap(*inLevel(g, "pauseBg_mc.pause_btngea"));
    EXPECT_FALSE(level->paused());
    EXPECT_EQ(loops(g), 1);
    EXPECT_EQ(g.host->sound.plays.size(), plays + 1);  // from its beginning, still one loop
}
