// The background tune, the mute switches and the application's activation: one loop at most.
#include <gtest/gtest.h>

#include "shell_steps.hpp"

using gametest::Game;
using namespace shelltest;

namespace {
int loops(Game& g) { return g.host->sound.playingCount("bgSound"); }
}  // namespace

TEST(Music, TheTitleStartsTheTuneAsAnEndlessLoop) {
    Game g;
    g.toTitle();
    ASSERT_EQ(g.host->sound.plays.size(), 1u);
    EXPECT_EQ(g.host->sound.plays[0].sound, "bgSound");
    EXPECT_EQ(g.host->sound.plays[0].loops, 2147483647);
    EXPECT_EQ(g.main().tuneChannel(), g.host->sound.plays[0].channel);
    EXPECT_EQ(g.host->clip("mute_mc")->currentFrame(), 1);
}

TEST(Music, MutingOnTheTitleCarriesToTheLevelSelectAndBack) {
    Game g;
    g.toTitle();
    game::MainClip& m = g.main();
    g.host->tap("mute_mc");
    EXPECT_TRUE(m.muted());
    EXPECT_EQ(loops(g), 0);
    EXPECT_EQ(g.host->clip("mute_mc")->currentFrame(), 2);
    g.host->tap("play_btn");
    g.host->tap("play_btn1");
    EXPECT_EQ(g.host->clip("mute_mc")->currentFrame(), 2);
    EXPECT_EQ(loops(g), 0);
    // Unmuting on the level select starts the loop; the title then starts it once more.
    g.host->tap("mute_mc");
    EXPECT_FALSE(m.muted());
    EXPECT_EQ(g.host->clip("mute_mc")->currentFrame(), 1);
    EXPECT_EQ(loops(g), 1);
    const std::size_t plays = g.host->sound.plays.size();
    g.host->tap("playAgain");
    EXPECT_EQ(loops(g), 1);
    EXPECT_EQ(g.host->sound.plays.size(), plays + 1);  // from its beginning
    // Muted again and back on the title: it stays silent with the switch on frame 2.
    g.host->tap("mute_mc");
    g.host->tap("play_btn");
    g.host->tap("play_btn1");
    g.host->tap("playAgain");
    EXPECT_EQ(loops(g), 0);
    EXPECT_EQ(g.host->clip("mute_mc")->currentFrame(), 2);
}

TEST(Music, ActivationBringsOneLoopBackUnlessMuted) {
    Game g;
    g.toTitle();
    game::MainClip& m = g.main();
    g.host->deactivate();
    EXPECT_TRUE(m.inBackground());
    EXPECT_EQ(loops(g), 0);
    g.host->activate();
    EXPECT_FALSE(m.inBackground());
    EXPECT_EQ(loops(g), 1);
    // An activate with no deactivate before it still leaves one loop.
    g.host->activate();
    g.host->activate();
    EXPECT_EQ(loops(g), 1);
    // Muted: neither event brings music.
    g.host->tap("mute_mc");
    g.host->deactivate();
    g.host->activate();
    EXPECT_EQ(loops(g), 0);
    EXPECT_FALSE(m.inBackground());
}

TEST(Music, ActivationIsNotHandledBeforeTheFirstTitle) {
    Game g;
    game::MainClip& m = g.start();
    g.host->tick(10);
    g.host->deactivate();
    EXPECT_FALSE(m.inBackground());
    EXPECT_EQ(g.host->sound.stopAllCount, 0);
    g.host->activate();
    EXPECT_EQ(g.host->sound.plays.size(), 0u);
}

TEST(Music, UnmutingOnTheLevelSelectTwiceInARowKeepsOneLoop) {
    Game g;
    toLevelSelect(g);
    for (int i = 0; i < 3; ++i) {
        g.host->tap("mute_mc");
        g.host->tap("mute_mc");
    }
    EXPECT_EQ(loops(g), 1);
    EXPECT_FALSE(g.main().muted());
}

TEST(Music, ANewRunStartsWithSoundOnWhateverWasChosenBefore) {
    Game g;
    g.toTitle();
    g.host->tap("mute_mc");
    Game next;
    carryRecordOver(g, next);
    next.toTitle();
    EXPECT_FALSE(next.main().muted());
    EXPECT_EQ(next.host->sound.playingCount("bgSound"), 1);
}
