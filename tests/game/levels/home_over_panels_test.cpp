// The home dialog open as a panel comes: after the meter fills, after the third catch, during the
// time-up banner, and at level complete. The panel keeps the level under the shield whatever the
// dialog's answer, the failed panel never lies over the dialog, and a level left by yes starts
// nothing more.
#include <functional>

#include "level_fixture.hpp"

using leveltest::LevelGame;

namespace {

bool dialogShown(LevelGame& g) { return g.child("home_p")->visible; }

void openHome(LevelGame& g) {
    g.host->tap(*g.child("home_mc"));
    ASSERT_TRUE(dialogShown(g)) << "the home button did not open its dialog";
}

// Waits, without kissing, until a watcher looks; then three one-tick kisses in his sight.
void catchThrice(LevelGame& g) {
    ASSERT_NE(g.untilAnyLooking(30 * 60), 0) << "no watcher ever looked";
    for (int lost = 1; lost <= 3; ++lost) {
        g.pressCouple();
        g.release();
    }
    ASSERT_EQ(g.L().livesLost(), 3) << "the third catch did not come";
}

// Keeps the watchers at bay without kissing until the countdown shows "0".
void runOutOfTime(LevelGame& g) {
    ASSERT_TRUE(g.playUntil([&] { return g.timerText() == "0"; }, 30 * 70, false)) << "the countdown never reached 0";
}

// Fills the meter with one press, the sum one tick short of full and the shield down.
void fillMeter(LevelGame& g) {
    g.fillAlmost();
    ASSERT_TRUE(g.tickUntil([&] { return !g.L().shield().visible; }, 30 * 30)) << "the shield never went down";
    g.fillNow();
}

struct PanelCase {
    const char* what;
    std::function<void(LevelGame&)> lead;    // from the start of play until the panel is due
    std::function<bool(LevelGame&)> panelIn;  // the panel stands on the screen
};

const PanelCase kPanelCases[] = {
    {"the phase panel, the dialog opened within 120 ms of the full meter", fillMeter,
     [](LevelGame& g) { return g.panel().y == 388; }},
    {"the failed panel, the dialog opened in the second after the third catch", catchThrice,
     [](LevelGame& g) { return g.main().failedPanel()->y == 362.1; }},
    {"the failed panel, the dialog opened during the time-up banner", runOutOfTime,
     [](LevelGame& g) { return g.main().failedPanel()->y == 362.1; }},
};

}  // namespace

TEST(HomeOverPanels, NoLeavesTheShieldUpUnderAPanelThatCameWhileTheDialogWasOpen) {
    for (const PanelCase& c : kPanelCases) {
        SCOPED_TRACE(c.what);
        LevelGame g(1, 5);
        g.toPlay();
        c.lead(g);
        openHome(g);
        // Long enough for any of the panels to be due; the failed one waits for the answer.
        g.host->advance(3500);
        g.host->tap(*g.child("home_p.no_btn"));
        ASSERT_TRUE(g.tickUntil([&] { return c.panelIn(g); }, 30 * 3)) << "the panel never came in";
        EXPECT_FALSE(dialogShown(g));
        EXPECT_TRUE(g.L().shield().visible) << "the panel shows, but the level under it is open to presses";
        // Under the shield the heads-up display takes no press: home does not open its dialog.
        g.host->tap(*g.child("home_mc"));
        EXPECT_FALSE(dialogShown(g)) << "home opened its dialog under the panel";
    }
}

TEST(HomeOverPanels, TheFailedPanelWaitsForTheDialogsAnswerAndItsTryThenReplaysWithTheDialogGone) {
    for (const PanelCase& c : {kPanelCases[1], kPanelCases[2]}) {
        SCOPED_TRACE(c.what);
        LevelGame g(1, 5);
        g.toPlay();
        c.lead(g);
        openHome(g);
        // Well past the time the panel would have come: the dialog stays on top, its buttons free.
        g.host->advance(4000);
        EXPECT_TRUE(dialogShown(g));
        EXPECT_FALSE(g.failedPanelIn()) << "the failed panel came in over the open dialog";
        const std::string shown = g.timerText();
        g.host->tap(*g.main().failedPanel()->getChildByName("try_btn"));
        g.host->advance(5000);
        EXPECT_EQ(g.timerText(), shown) << "a replay started under the open dialog";
        EXPECT_FALSE(g.L().couple().pointerLook);

        g.host->tap(*g.child("home_p.no_btn"));
        // The panel comes as it would have: in 1 s, to its spot.
        ASSERT_TRUE(g.tickUntil([&] { return c.panelIn(g); }, 30 * 2)) << "the failed panel never came after no";
        g.tryAgain();
        g.toPlay();
        EXPECT_FALSE(g.L().shield().visible);
        // Level 1's phase 1 has 60 seconds, the first counted a second after the chain starts the countdown.
        g.host->advance(1000);
        EXPECT_EQ(g.timerText(), "59") << "the replay's countdown does not run";
        g.host->advance(2000);
        EXPECT_EQ(g.timerText(), "57");
    }
}

TEST(HomeOverPanels, YesDuringTheCouplesDropAtLevelCompleteStartsNoRewardScene) {
    LevelGame g(1, 21);
    g.completeWith(12);
    // The dialog opens in the 120 ms before the level-complete steps, and stays open through them.
    openHome(g);
    eng::Clip& scene = *g.main().rewardScene();
    const double sceneX = scene.x, sceneY = scene.y;
    const int sceneFrame = scene.currentFrame();
    // The couple drops from its spot (level 1: y 587.9) to y 1200 in 1 s; yes with under 300 ms of it left.
    ASSERT_TRUE(g.tickUntil([&] { return g.couple().y >= 587.9 + 0.8 * (1200 - 587.9); }, 30 * 7)) << "the couple never dropped";
    ASSERT_LT(g.couple().y, 1200);
    g.host->tap(*g.child("home_p.yes_btn"));
    // The drop ends before the title comes (300 ms after yes).
    ASSERT_TRUE(g.tickUntil([&] { return g.couple().y == 1200; }, 10));
    g.host->tick(2);
    ASSERT_EQ(g.main().currentLabel(), "gamepage1") << "left the game page too soon to tell";
    EXPECT_EQ(scene.x, sceneX) << "the reward scene came in for a level that was left";
    EXPECT_EQ(scene.y, sceneY);
    EXPECT_EQ(scene.currentFrame(), sceneFrame);
    ASSERT_TRUE(g.tickUntil([&] { return g.main().currentLabel() == "start"; }, 30)) << "yes never led to the title";
}
