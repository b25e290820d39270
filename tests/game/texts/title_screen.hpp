#pragma once
// The title screen as a player reaches it, with what the picker, the label clips and the
// more-games panel work with: the picker's box and list, the title text and the back-key dialog.
#include <string>

#include "engine/text_field.hpp"
#include "game/shell/language_table.hpp"
#include "game_fixture.hpp"

namespace gametest {

inline game::MainClip& toTitleScreen(Game& g) {
    g.toTitle();
    g.host->tick();  // the screen's clips show their first frame
    game::MainClip& m = g.main();
    for (const char* path : {"combobox", "combobox.flag", "langbox", "title1", "gamesClose_mc.aru", "gamesClose_mc.yes_btn",
                             "gamesClose_mc.no_btn", "gamesPanel_mc"})
        if (!m.find(path)) ADD_FAILURE() << "the title screen has no " << path;
    return m;
}

inline std::string textOf(Game& g, const std::string& path) {
    eng::Clip* c = g.host->clip(path);
    eng::TextField* t = c ? c->textField("txt") : nullptr;
    return t ? t->text() : "<no text field at " + path + ">";
}

// Every shipped table spells the title as the layout does; a check that the title shows a table's
// text first puts another text there, so that it sees the game's own write.
inline void markTitle(Game& g) {
    eng::Clip* c = g.host->clip("title1");
    eng::TextField* t = c ? c->textField("txt") : nullptr;
    if (!t) return ADD_FAILURE() << "the title screen has no title text";
    t->setText("(not written)");
}

// Picks language `row` (1 to 33) on the title's picker, as a player does: points at the box, then
// presses the row.
inline void pickLanguage(Game& g, int row) {
    g.host->hover("combobox");
    g.host->tap("langbox.lb" + std::to_string(row));
    if (g.main().language() != row) ADD_FAILURE() << "row " << row << " of the picker did not pick its language";
}

// The text of `key` in table `table` (1 to 33) of the shipped tables.
inline std::string tableText(int table, const std::string& key) {
    return game::lookupText(SharedAssets::get().assets.languageTables[static_cast<std::size_t>(table - 1)], key);
}

}  // namespace gametest
