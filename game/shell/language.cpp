// The language lookup of the main clip: the quit dialog's texts, the title text while the title
// screen shows, and the text that a label clip asks for.
#include <optional>
#include "engine/log.hpp"
#include <string>

#include "language_table.hpp"
#include "main.hpp"

namespace game {

namespace {

constexpr const char* kQuitQuestionKey = "IDS_TR_ARE_YOU_SURE=";
constexpr const char* kYesKey = "IDS_TR_YES=";
constexpr const char* kNoKey = "IDS_TR_NO=";
constexpr const char* kTitleKey = "IDS_TR_GAME_Title=";

eng::TextField* textOf(const eng::Clip& from, const char* path) {
    const eng::Clip* c = from.find(path);
    return c ? c->textField("txt") : nullptr;
}

void show(eng::TextField* field, const std::string& text) {
    if (field) field->setText(text);
}

}  // namespace

std::string MainClip::showTexts(const std::string& labelKey) {
    // `language` is only ever set to a table number; should it hold anything else, English is shown.
    const bool known = language_ >= 1 && language_ <= static_cast<int>(assets().languageTables.size());
    if (!known) eng::logWarning("language", "no language table " + std::to_string(language_) + "; English used");
    const std::string& table = assets().languageTables[known ? static_cast<std::size_t>(language_ - 1) : 0];
    // A text that a damaged table lacks (told at start-up) comes from the English table, so
    // that no button is ever blank.
    auto text = [&](const std::string& key) {
        std::optional<std::string> t = findText(table, key);
        return t && showsSomething(*t) ? *t : lookupText(assets().languageTables[0], key);
    };

    show(textOf(*this, "gamesClose_mc.aru"), text(kQuitQuestionKey));
    show(textOf(*this, "gamesClose_mc.yes_btn"), text(kYesKey));
    show(textOf(*this, "gamesClose_mc.no_btn"), text(kNoKey));
    if (titleKey_) show(textOf(*this, "title1"), text(*titleKey_));
    return labelKey.empty() ? std::string() : text(labelKey);
}

void MainClip::armTitleText() { titleKey_ = kTitleKey; }

void MainClip::disarmTitleText() { titleKey_.reset(); }

}  // namespace game
