// The reward scene after a level: its form alternates, its bubbles say shuffled texts, level 30
// always ends the same way, and its next button leads to the level select.
#include <gtest/gtest.h>

#include "shell_steps.hpp"

using gametest::Game;
using namespace shelltest;

namespace {

eng::Clip* scene(Game& g) { return g.host->clip("bigchar"); }
bool shown(Game& g, const std::string& path) {
    eng::Clip* c = g.host->clip("bigchar." + path);
    return c && c->visible;
}
int textFrame(Game& g, const char* bubble) {
    eng::Clip* d = g.host->clip(std::string("bigchar.") + bubble + ".d");
    return d ? d->currentFrame() : 0;
}

// A level's end: its own activity is over (here the level object goes, with its timers), then it
// starts the reward scene.
void levelEnds(Game& g) {
    game::MainClip& m = g.main();
    ASSERT_EQ(m.currentLabel(), "gamepage1") << "no level on the game page to end";
    if (m.level() && m.levelContainer()) m.levelContainer()->removeChild(m.level());
    m.startRewardScene();
}

// A level ends and starts the scene; returns the frame it shows once the bubbles are up.
int playScene(Game& g, int level) {
    pickLevel(g, level);
    if (!testing::Test::HasFatalFailure()) levelEnds(g);
    if (testing::Test::HasFatalFailure()) return -1;
    g.host->advance(2100);
    if (!scene(g)) {
        ADD_FAILURE() << "no reward scene after level " << level;
        return -1;
    }
    return scene(g)->currentFrame();
}

void leaveScene(Game& g) {
    g.host->tap("bigchar.nextbtn");
    EXPECT_EQ(g.main().currentLabel(), "select_page");
}

// What the player sees agrees with itself: the rate hint shows exactly next to the plea, and
// two bubbles never say the same.
void expectConsistent(Game& g, const std::string& what) {
    ASSERT_NE(scene(g), nullptr) << what << ": no reward scene";
    const bool two = scene(g)->currentFrame() == 3;
    bool plea = textFrame(g, "d1") == 4;
    if (two) {
        plea = plea || textFrame(g, "d2") == 4;
        EXPECT_NE(textFrame(g, "d1"), textFrame(g, "d2")) << what;
        EXPECT_TRUE(shown(g, "d2")) << what;
        EXPECT_EQ(g.host->clip("bigchar.char_mc1")->currentFrame(), 2) << what;
    }
    EXPECT_TRUE(shown(g, "d1")) << what;
    EXPECT_EQ(g.host->clip("bigchar.char_mc")->currentFrame(), 2) << what;
    EXPECT_EQ(shown(g, "rate_mc"), plea) << what;
}

}  // namespace

TEST(RewardScene, TheFormAlternatesAcrossTheRun) {
    Game g;
    toLevelSelect(g);
    const int levels[] = {2, 7, 15, 22, 5, 11};
    const int expected[] = {2, 3, 1, 3, 2, 3};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(playScene(g, levels[i]), expected[i]) << "scene " << i + 1;
        ASSERT_NO_FATAL_FAILURE(expectConsistent(g, "scene " + std::to_string(i + 1)));
        leaveScene(g);
    }
}

TEST(RewardScene, ItSlidesInDimsThePageAndShowsTheNextButtonOnlyWithTheBubbles) {
    Game g;
    toLevelSelect(g);
    ASSERT_NO_FATAL_FAILURE(pickLevel(g, 4));
    game::MainClip& m = g.main();
    ASSERT_NO_FATAL_FAILURE(levelEnds(g));
    g.host->tick();
    EXPECT_FALSE(shown(g, "nextbtn"));
    EXPECT_FALSE(shown(g, "rate_mc"));
    EXPECT_FALSE(shown(g, "d1"));
    EXPECT_EQ(g.host->clip("bigchar.char_mc")->currentFrame(), 1);
    EXPECT_EQ(g.host->clip("bigchar.black")->alpha, 0);
    g.host->advance(1000);
    EXPECT_EQ(scene(g)->x, 0);
    EXPECT_EQ(scene(g)->y, 0);
    EXPECT_LT(g.host->clip("bigchar.black")->alpha, 0.58);
    g.host->advance(800);
    EXPECT_FALSE(shown(g, "nextbtn"));
    g.host->advance(300);
    EXPECT_DOUBLE_EQ(g.host->clip("bigchar.black")->alpha, 0.58);
    EXPECT_TRUE(shown(g, "nextbtn"));
    expectConsistent(g, "first scene");
    // A press on the rate hint does nothing.
    if (shown(g, "rate_mc")) {
        g.host->tap("bigchar.rate_mc");
        EXPECT_EQ(m.currentLabel(), "gamepage1");
    }
    leaveScene(g);
}

TEST(RewardScene, LevelThirtyAlwaysEndsHappyAndAsksForARating) {
    Game g;
    toLevelSelect(g);
    for (int round = 0; round < 4; ++round) {
        ASSERT_EQ(playScene(g, 30), 3) << round;
        EXPECT_EQ(textFrame(g, "d1"), 1) << round;
        EXPECT_EQ(textFrame(g, "d2"), 4) << round;
        EXPECT_TRUE(shown(g, "rate_mc")) << round;
        EXPECT_TRUE(shown(g, "d1") && shown(g, "d2")) << round;
        leaveScene(g);
    }
    // Four scenes went by: the next one goes on with the alternation (2, 3, 1, 3, then 2).
    EXPECT_EQ(playScene(g, 3), 2);
}

TEST(RewardScene, RateHintAndTextsAgreeForManyShuffles) {
    for (unsigned long long seed = 1; seed <= 40; ++seed) {
        Game g(seed);
        toLevelSelect(g);
        for (int i = 0; i < 2; ++i) {
            ASSERT_NE(playScene(g, 6), -1) << "seed " << seed;
            expectConsistent(g, "seed " + std::to_string(seed) + " scene " + std::to_string(i + 1));
            leaveScene(g);
        }
    }
}

TEST(RewardScene, TheTextsComeFromTheShuffledOrder) {
    Game g;
    toLevelSelect(g);
    ASSERT_NO_FATAL_FAILURE(pickLevel(g, 8));
    // Shuffled at start-up; randomize draws four times, and 0.99 takes the last of the pool each
    // time, which turns the order round.
    const std::vector<int> start = g.main().rewardTextOrder();
    ASSERT_EQ(start.size(), 4u);
    const std::vector<int> turned(start.rbegin(), start.rend());
    g.host->random.script({0.99, 0.99, 0.99, 0.99});
    levelEnds(g);  // the first scene: frame 2, one bubble
    g.host->advance(2100);
    EXPECT_EQ(g.main().rewardTextOrder(), turned);
    EXPECT_EQ(textFrame(g, "d1"), turned[0]);
    EXPECT_TRUE(shown(g, "rate_mc"));
    leaveScene(g);
    // The second scene (two bubbles): d1 says the second number, d2 the first.
    ASSERT_NO_FATAL_FAILURE(pickLevel(g, 8));
    g.host->random.script({0.0, 0.0, 0.0, 0.0});
    levelEnds(g);
    g.host->advance(2100);
    EXPECT_EQ(g.main().rewardTextOrder(), turned);  // 0 takes the first each time: the order stays
    EXPECT_EQ(textFrame(g, "d1"), turned[1]);
    EXPECT_EQ(textFrame(g, "d2"), turned[0]);
    EXPECT_TRUE(shown(g, "rate_mc"));
}

// The finger that presses the next button is still there when the level select opens, on the page
// of the level just played: in either form of the scene it must not rest on a level button, which
// would open the select with that button glowing.
TEST(RewardScene, TheNextButtonLeavesTheFingerOffEveryLevelButton) {
    Game g;
    toLevelSelect(g);
    const int levelOnPage[] = {3, 12, 18, 27};  // pages 1 to 4
    for (int level : levelOnPage) {
        for (int scene = 0; scene < 2; ++scene) {  // the first scene of a pair has one bubble, the next two
            const std::string what = "level " + std::to_string(level) + ", frame " + std::to_string(playScene(g, level));
            eng::Clip* next = g.host->clip("bigchar.nextbtn");
            ASSERT_TRUE(next && next->visible) << what;
            const eng::Rect button = next->boundsOnStage();
            leaveScene(g);
            ASSERT_EQ(pageShown(g), pageOf(level)) << what;
            for (int i = 1; i <= 33; ++i) {
                eng::Clip* b = g.host->clip("comm.comlevel.leve" + std::to_string(i));
                ASSERT_NE(b, nullptr);
                EXPECT_TRUE(b->filters.empty()) << what << ": level " << i << " glows";
                EXPECT_FALSE(b->boundsOnStage().overlaps(button)) << what << ": the next button lies over level " << i;
            }
        }
    }
}
