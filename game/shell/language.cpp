// The language lookup of the main clip: the back-key dialog's texts, the title text while the
// title screen shows, and the key that a label clip asks for.
#include <optional>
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
    // A text that a damaged table lacks (told at start-up) comes from the English table, so
    // that no button is ever blank.
    auto text = [&](const std::string& key) {
        std::optional<std::string> t = findText(table, key);
        return t && showsSomething(*t) ? *t : lookupText(assets().languageTables[0], key);
    };

    locText(textOf(*this, "gamesClose_mc.aru"), text(getstring3));
    locText(textOf(*this, "gamesClose_mc.yes_btn"), text(getstring4));
    locText(textOf(*this, "gamesClose_mc.no_btn"), text(getstring5));
    if (getstring7) locText(textOf(*this, "title1"), text(*getstring7));
    if (!commanString1.empty()) commanString2 = text(commanString1);
}

void main::locText(eng::TextField* field, const std::string& text) {
    if (field) field->setText(text);
}

void main::resetfun() { getstring7 = "IDS_TR_GAME_Title="; }

void main::referstring() { getstring7.reset(); }

}  // namespace game
