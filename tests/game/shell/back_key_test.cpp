// The back key opens the quit dialog on every screen; yes quits, no fades the dialog away.
#include <gtest/gtest.h>

#include <functional>

#include "game/levels/level_template.hpp"
#include "game/shell/language_table.hpp"
#include "shell_steps.hpp"

using gametest::Game;
using namespace shelltest;

namespace {

// The clip is looked up by name on each call, so a test never holds a pointer from an earlier
// screen.
eng::Clip* dialog(Game& g) { return g.host->clip("gamesClose_mc"); }

void expectOpen(Game& g, const std::string& where) {
    eng::Clip* d = dialog(g);
    ASSERT_NE(d, nullptr) << where;
    EXPECT_TRUE(d->visible) << where;
    // The comparisons are exact on purpose: a dialog still fading, or one left at its parking
    // height of 1500, does not count as open.
    EXPECT_EQ(d->alpha, 1) << where;
    EXPECT_EQ(d->x, 540.2) << where;
    EXPECT_EQ(d->y, 321.7) << where;
    // It lies on the stage, above the screen.
    eng::Point p;
    ASSERT_TRUE(g.host->pointOf("gamesClose_mc.yes_btn", p)) << where;
    EXPECT_TRUE(p.x > 0 && p.x < 1280 && p.y > 0 && p.y < 720) << where;
    eng::Clip* hit = g.host->runtime().hitTest(p);
    bool onYes = false;
    // The hit test may return a clip nested inside the button, so the walk goes up through the
    // parents until it meets yes_btn. With no hit at all the loop does not run and onYes stays
    // false.
    for (eng::Clip* c = hit; c; c = c->parent()) onYes = onYes || c == g.host->clip("gamesClose_mc.yes_btn");
    EXPECT_TRUE(onYes) << where;
}

}  // namespace

TEST(BackKey, OpensTheSameDialogOnEveryScreenAndTheGameStays) {
    // Each entry pairs a name for the failure messages with the steps that lead a fresh game to
    // that screen. The reward scene is started directly, without winning level 2 first.
    const std::pair<const char*, std::function<void(Game&)>> screens[] = {
        {"preloader", [](Game& g) { g.start(); g.host->tick(5); }},
        {"title", [](Game& g) { g.toTitle(); }},
        {"instructions", [](Game& g) { toInstructions(g); }},
        {"level select", [](Game& g) { toLevelSelect(g); }},
        {"game page", [](Game& g) { toLevelSelect(g); pickLevel(g, 12); }},
        {"reward scene", [](Game& g) { toLevelSelect(g); pickLevel(g, 2); g.main().startRewardScene(); g.host->advance(2500); }},
    };
    for (const auto& [where, reach] : screens) {
        Game g;
        reach(g);
        // The visible flag alone does not fail this check: a dialog flagged visible but parked at
        // y 1500 is out of sight on a stage 720 high.
        EXPECT_FALSE(dialog(g)->visible && dialog(g)->y > 0 && dialog(g)->y < 720) << where << ": in sight before the back key";
        const std::string label = g.main().currentLabel();
        g.host->backKey();
        expectOpen(g, where);
        EXPECT_EQ(g.host->app.exits, 0) << where;
        EXPECT_EQ(g.main().currentLabel(), label) << where;
    }
}

TEST(BackKey, YesStopsTheMusicThenEndsTheGame) {
    Game g;
    g.toTitle();
    g.host->backKey();
    // Counted after the dialog has opened, so the one extra stop below belongs to the yes button
    // alone.
    const int stops = g.host->sound.stopAllCount;
    g.host->tap("gamesClose_mc.yes_btn");
    EXPECT_EQ(g.host->sound.stopAllCount, stops + 1);
    EXPECT_EQ(g.host->sound.playingCount("bgSound"), 0);
    EXPECT_EQ(g.host->app.exits, 1);
}

TEST(BackKey, NoFadesTheDialogOutAndTheNextBackKeyOpensItAtFullOpacity) {
    Game g;
    toLevelSelect(g);
    g.host->backKey();
    g.host->tap("gamesClose_mc.no_btn");
    // 350 ms falls inside the fade, with alpha strictly between 0 and 1. After 750 ms in all it is
    // over, and the dialog is hidden and moved below the stage.
    g.host->advance(350);
    EXPECT_GT(dialog(g)->alpha, 0);
    EXPECT_LT(dialog(g)->alpha, 1);
    EXPECT_TRUE(dialog(g)->visible);
    g.host->advance(400);
    EXPECT_FALSE(dialog(g)->visible);
    EXPECT_EQ(dialog(g)->y, 1500);
    EXPECT_EQ(g.host->app.exits, 0);
    // The screen under it works again.
    g.host->tap("playAgain");
    EXPECT_EQ(g.main().currentLabel(), "start");
    g.host->backKey();
    expectOpen(g, "after no");
    // Each answer is wired once, however often the dialog opens.
    g.host->backKey();
    g.host->tap("gamesClose_mc.yes_btn");
    // The back key has been pressed three times by now; handlers added at each opening would raise
    // exits above 1.
    EXPECT_EQ(g.host->app.exits, 1);
}

TEST(BackKey, OpeningAgainDuringTheFadeKeepsTheDialogOpen) {
    Game g;
    g.toTitle();
    g.host->backKey();
    g.host->tap("gamesClose_mc.no_btn");
    g.host->advance(300);
    g.host->backKey();
    // Long enough to outlast the first fade, so an end step left running from it would hide the
    // dialog or move it to 1500 before the check.
    g.host->advance(1500);
    expectOpen(g, "reopened mid-fade");
}

TEST(BackKey, TheDialogSpeaksTheStoredLanguage) {
    Game g;
    storeBeforeStart(g, {{"strloc", 7.0}});
    g.toTitle();
    g.host->backKey();
    // The stored language number counts from 1 and the tables from 0, so strloc 7 reads table 6.
    const std::string& jp = gametest::SharedAssets::get().assets.languageTables[6];
    EXPECT_EQ(g.host->clip("gamesClose_mc.aru")->textField("txt")->text(), game::lookupText(jp, "IDS_TR_ARE_YOU_SURE="));
    EXPECT_EQ(g.host->clip("gamesClose_mc.yes_btn")->textField("txt")->text(), game::lookupText(jp, "IDS_TR_YES="));
    EXPECT_EQ(g.host->clip("gamesClose_mc.no_btn")->textField("txt")->text(), game::lookupText(jp, "IDS_TR_NO="));
    // Makes sure the table has a word of its own for yes, or the comparisons above could pass with
    // English text.
    EXPECT_NE(game::lookupText(jp, "IDS_TR_YES="), "yes");
}

TEST(BackKey, ALevelBehindTheOpenDialogGoesOnCounting) {
    Game g;
    toLevelSelect(g);
    pickLevel(g, 1);
    g.host->advance(4500);  // the opening moves are over and the countdown runs
    auto* level = dynamic_cast<game::LevelTemplate*>(g.host->clip("cont_mc.level1"));
    ASSERT_NE(level, nullptr);
    const double left = level->secondsLeft();
    // The countdown needs more than the 3 seconds that pass below, or the level could run out
    // behind the dialog.
    ASSERT_GT(left, 3);
    g.host->backKey();
    g.host->advance(3000);
    expectOpen(g, "during a level");
    // 3000 ms must cost exactly 3 seconds: from 50 the countdown would stand at 47. A level halted
    // by the dialog would still show the old value.
    EXPECT_EQ(level->secondsLeft(), left - 3);
    EXPECT_FALSE(g.main().inBackground());
    EXPECT_FALSE(level->paused());
}
