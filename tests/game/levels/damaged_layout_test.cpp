// A level whose layout lacks a child it needs is not built: it says which child, and the game
// goes on without it.
#include <gtest/gtest.h>

#include <string>

#include "game_fixture.hpp"
#include "levels/damaged_layout.hpp"
#include "shell/shell_steps.hpp"

namespace {

using nlohmann::json;
using leveltest::placement;
using leveltest::removePlacement;

// Searches the whole log for a part of a line, so a case may give just the telling fragment, such
// as "'man3' (a watcher) is missing", without the level number before it.
bool logSays(const gametest::Game& g, const std::string& text) {
    for (const std::string& line : g.log)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// Puts the log into one string for the failure messages, so a failed expectation shows what the
// game really said.
std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

// Each case damages one child of an otherwise shipped level and asks the runtime for that level
// directly, without going through the level select. Two things must hold together: creation gives
// null, and the log names the child with its role in brackets.
TEST(DamagedLayout, ALevelLackingAChildItNeedsIsNotBuiltAndNamesTheChild) {
    struct Case {
        int level;
        const char* what;
        std::function<void(json& level)> damage;
        const char* says;
    };
    // The damage comes in several kinds: a child removed, a child given a symbol that lacks the
    // nested part (reported by its dotted path, as in 'Loader_Mc.loder'), a child placed on some
    // frames only, and a child of the wrong type. A new requirement on the layout needs a row here
    // with its exact wording.
    const Case cases[] = {
        {6, "no couple", [](json& l) { removePlacement(l, "char_mc"); }, "level 6 cannot be built: its layout's child 'char_mc' (the couple) is missing"},
        {6, "no third watcher", [](json& l) { removePlacement(l, "man3"); }, "'man3' (a watcher) is missing"},
        {6, "no pause overlay", [](json& l) { removePlacement(l, "pauseBg_mc"); }, "'pauseBg_mc' (the pause overlay) is missing"},
        {6, "no distraction in a level that has one", [](json& l) { removePlacement(l, "bird_mc"); }, "'bird_mc' (the distraction) is missing"},
        {6, "a meter without its bar", [](json& l) { (*placement(l, "Loader_Mc"))["symbol"] = "lv_life"; },
         "'Loader_Mc.loder' (the kiss meter's bar) is missing"},
        {6, "a couple on some frames only", [](json& l) { (*placement(l, "char_mc"))["frames"] = json::array({1, 3}); },
         "'char_mc' (the couple) is placed on some of its parent's frames only"},
        {6, "a countdown that is no text", [](json& l) { *placement(l, "timer_txt") = json{{"name", "timer_txt"}, {"symbol", "lv_tbox"}}; },
         "'timer_txt' (the countdown) is not a text"},
        {11, "no phone in the phone level", [](json& l) { removePlacement(l, "cell"); }, "level 11 cannot be built: its layout's child 'cell' (the phone) is missing"},
        {31, "no left exit mark in a walking level", [](json& l) { removePlacement(l, "bl2"); }, "'bl2' (the exit mark beyond the left edge) is missing"},
        {31, "a walker without his cue", [](json& l) { (*placement(l, "man2"))["symbol"] = "lb_stand1"; },
         "'man2.ind_mc' (the cue a walker carries) is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Library library;
        std::string error;
        // The loader hands over all the symbols of the level's file, while a case edits one level,
        // so the lambda picks out the entry, "level6" for level 6. The files are read anew for
        // each case, so damage never adds up from one row to the next.
        ASSERT_TRUE(leveltest::loadWithLevel(c.level, [&](json& s) { c.damage(s["level" + std::to_string(c.level)]); }, library, error)) << error;
        gametest::Game g(library, 1, nullptr);
        g.toTitle();
        EXPECT_EQ(g.host->runtime().create("level" + std::to_string(c.level)), nullptr);
        EXPECT_TRUE(logSays(g, c.says)) << joined(g.log);
    }
}

TEST(DamagedLayout, AChildOnlySomeLevelsHaveMayBeMissing) {
    // The extra life is offered only where the layout has one; the phone only in its own level.
    eng::Library library;
    std::string error;
    ASSERT_TRUE(leveltest::loadWithLevel(6, [](json& s) { removePlacement(s["level6"], "exlife"); }, library, error)) << error;
    gametest::Game g(library, 1, nullptr);
    g.toTitle();
    EXPECT_NE(g.host->runtime().create("level6"), nullptr) << joined(g.log);
    // Level 12 comes from its untouched layout, and it shows that the phone level 11 insists on is
    // not asked of other levels.
    EXPECT_NE(g.host->runtime().create("level12"), nullptr) << joined(g.log);
    // These words begin the reason in every refusal, so their absence covers both levels at once.
    EXPECT_FALSE(logSays(g, "cannot be built")) << joined(g.log);
}

// Goes the player's way, through the level select, to show that a refused level does not stop the
// page change or block the way out.
TEST(DamagedLayout, PickingALevelThatCannotBeBuiltLeavesAnEmptyGamePageTheBackKeyStillLeaves) {
    eng::Library library;
    std::string error;
    ASSERT_TRUE(leveltest::loadWithLevel(1, [](json& s) { removePlacement(s["level1"], "home_p"); }, library, error)) << error;
    gametest::Game g(library, 1, nullptr);
    shelltest::toLevelSelect(g);
    // A fatal assertion inside a helper returns from that helper only; the wrapper ends this test
    // too, before later steps run on the wrong page.
    ASSERT_NO_FATAL_FAILURE(shelltest::pickLevel(g, 1));
    g.host->tick(60);
    ASSERT_EQ(g.main().currentLabel(), "gamepage1");
    EXPECT_EQ(g.main().level(), nullptr);
    // Nothing half built may stay behind: the container is empty, besides the level pointer being
    // null.
    EXPECT_TRUE(g.main().levelContainer()->children().empty());
    EXPECT_TRUE(logSays(g, "level 1 cannot be built: its layout's child 'home_p' (the home dialog) is missing")) << joined(g.log);
    // Two lines are expected, one from the level with the reason and one from the page with what
    // it did about it.
    EXPECT_TRUE(logSays(g, "game page: level 1 could not be made; the page stays empty")) << joined(g.log);
    g.host->backKey();
    // The back key has to bring up the closing dialog with no level on the page; its yes button
    // then ends the app exactly once.
    g.host->tap("gamesClose_mc.yes_btn");
    EXPECT_EQ(g.host->app.exits, 1);
}

TEST(DamagedLayout, ALevelWhoseLayoutHasNoTryFrameSaysSo) {
    // It is built all the same: only a phase played again would miss its start.
    eng::Library library;
    std::string error;
    // Only the label is erased. The frames and children stay, so the level meets all the checks
    // that would refuse it, and the missing label leads to a log line instead of a null.
    ASSERT_TRUE(leveltest::loadWithLevel(5, [](json& s) { s["level5"]["labels"].erase("try"); }, library, error)) << error;
    gametest::Game g(library, 1, nullptr);
    g.toTitle();
    EXPECT_NE(g.host->runtime().create("level5"), nullptr);
    EXPECT_TRUE(logSays(g, "level 5: its layout has no frame labelled \"try\"")) << joined(g.log);
}

}  // namespace
