// The language lookup of the main clip: the back-key dialog's texts, the title text while the
// title screen shows, and the key that a label clip asks for.
#include <string>

#include "language_table.hpp"
#include "main.hpp"

namespace game {

namespace {

eng::TextField* textOf(const eng::Clip& from, const char* path) {
    const eng::Clip* c = from.find(path);
    return c ? c->textField("txt") : nullptr;
}

}  // namespace

void main::getLanguage() {
    // strloc is only ever set to a table number; should it hold anything else, English is shown.
    const bool known = strloc >= 1 && strloc <= static_cast<int>(assets().languageTables.size());
    if (!known) runtime().log("getLanguage: no language table " + std::to_string(strloc) + "; English used");
    const std::string& table = assets().languageTables[known ? static_cast<std::size_t>(strloc - 1) : 0];

    locText(textOf(*this, "gamesClose_mc.aru"), lookupText(table, getstring3));
    locText(textOf(*this, "gamesClose_mc.yes_btn"), lookupText(table, getstring4));
    locText(textOf(*this, "gamesClose_mc.no_btn"), lookupText(table, getstring5));
    if (getstring7) locText(textOf(*this, "title1"), lookupText(table, *getstring7));
    if (!commanString1.empty()) commanString2 = lookupText(table, commanString1);
}

void main::locText(eng::TextField* field, const std::string& text) {
    if (field) field->setText(text);
}

void main::resetfun() { getstring7 = "IDS_TR_GAME_Title="; }

void main::referstring() { getstring7.reset(); }

}  // namespace game
