#pragma once
// The title screen with what the picker, the label clips and the more-games panel work with: the
// box and list of the picker, the title text and the back-key dialog's three texts. Each is taken
// from the layout when it places it there, and otherwise made here in the same form.
#include <string>

#include "engine/text_field.hpp"
#include "game/shell/language_table.hpp"
#include "game_fixture.hpp"

namespace gametest {

inline eng::Clip* placeOnMain(Game& g, const std::string& name, const std::string& symbol, double x, double y) {
    game::main& m = g.main();
    if (eng::Clip* c = m.getChildByName(name)) return c;
    eng::ClipPtr made = symbol.empty() ? g.host->runtime().createEmpty() : g.host->runtime().create(symbol);
    made->setName(name);
    made->x = x;
    made->y = y;
    return m.addChild(std::move(made));
}

// A clip with a text field `txt`, as the title and the dialog's parts have.
inline eng::Clip* textHolder(Game& g, eng::Clip& parent, const std::string& name, const std::string& drawn) {
    if (eng::Clip* c = parent.getChildByName(name)) return c;
    eng::ClipPtr made = g.host->runtime().createEmpty();
    made->setName(name);
    eng::ClipPtr txt = g.host->runtime().createText(eng::TextStyle{.text = drawn});
    txt->setName("txt");
    made->addChild(std::move(txt));
    return parent.addChild(std::move(made));
}

inline game::main& toTitleScreen(Game& g) {
    g.toTitle();
    game::main& m = g.main();
    placeOnMain(g, "combobox", "combobox", 1010, 20);
    placeOnMain(g, "langbox", "langbox", 560, 84);
    textHolder(g, m, "title1", "drawn title");
    eng::Clip* dialog = placeOnMain(g, "gamesClose_mc", "", 2000, 0);
    for (const char* part : {"aru", "yes_btn", "no_btn"}) textHolder(g, *dialog, part, "drawn");
    g.host->tick();  // clips made here show their first frame
    // The title screen's own set-up, as its frame script does it.
    m.resetfun();
    m.startfunloc();
    g.host->tick();
    return m;
}

inline std::string textOf(Game& g, const std::string& path) {
    eng::Clip* c = g.host->clip(path);
    eng::TextField* t = c ? c->textField("txt") : nullptr;
    return t ? t->text() : "<no text field at " + path + ">";
}

// The text of `key` in table `table` (1 to 33) of the shipped tables.
inline std::string tableText(int table, const std::string& key) {
    return game::lookupText(SharedAssets::get().assets.languageTables[static_cast<std::size_t>(table - 1)], key);
}

}  // namespace gametest
