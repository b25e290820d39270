// The language picker of the title screen: the box `combobox` shows the current language, the
// list `langbox` of 33 rows drops open while the pointer is over the box or the list, and a press
// on a row makes that row's language current and stores it in the record.
#include <string>
#include "engine/log.hpp"

#include "main.hpp"
#include "name_number.hpp"
#include "record_keys.hpp"

namespace game {

const std::array<std::string, 34> MainClip::kLanguageNames = {
    "",           "english",   "português", "русский",    "Română",  "Deutsche",   "italiano",
    "日本語",     "français",  "中文",      "العربية",    "Indonesian", "Español", "हिंदी",
    "Nederlands", "한국어",    "čeština",   "Polskie",    "svenska", "dansk",      "עִברִית",
    "Türk",       "Tiếng Việt", "eesti",    "Pilipino",   "Ελληνικά", "Kurdî",     "Latvijas",
    "Malay",      "فارسی",     "Српски",    "slovenský",  "ไทย",     "український",
};

const std::array<std::string, 34> MainClip::kFlagLabels = {
    "",   "en", "pt", "ru", "ro", "rm", "it", "jb", "fr", "ch", "ar", "in", "sp", "hi", "ne", "ko", "cz",
    "po", "sv", "da", "he", "tr", "vi", "ea", "fp", "gk", "kh", "la", "my", "pn", "sa", "sk", "ti", "un",
};

namespace {

constexpr int kRows = 33;

void showInBox(eng::Clip* box, const std::string& name, int flagFrame) {
    if (!box) return;
    if (eng::TextField* t = box->textField("txt")) t->setText(name);
    if (eng::Clip* flag = box->getChildByName("flag")) flag->gotoAndStop(flagFrame);
}

int frameOfLabel(const eng::Clip* flag, const std::string& label) {
    const eng::Symbol* s = flag ? flag->symbol() : nullptr;
    return s ? s->frameOfLabel(label).value_or(1) : 1;
}

}  // namespace

void MainClip::setUpLanguagePicker() {
    eng::Clip* box = getChildByName("combobox");
    eng::Clip* list = getChildByName("langbox");
    if (!box || !list) {
        eng::logWarning("language picker", "the title screen has none");
        return;
    }
    eng::Clip* boxFlag = box->getChildByName("flag");
    showInBox(box, kLanguageNames[1], frameOfLabel(boxFlag, kFlagLabels[1]));
    if (pickedLanguageName) showInBox(box, *pickedLanguageName, pickedFlagFrame.value_or(frameOfLabel(boxFlag, kFlagLabels[1])));

    list->visible = false;
    box->pointerLook = true;
    for (eng::Clip* c : {box, list}) {
        c->on(eng::PointerKind::RollOver, this, &MainClip::openLanguageList);
        c->on(eng::PointerKind::RollOut, this, &MainClip::closeLanguageList);
    }
    for (int n = 1; n <= kRows; ++n) {
        eng::Clip* row = list->getChildByName("lb" + std::to_string(n));
        if (!row) continue;
        row->on(eng::PointerKind::Press, this, &MainClip::onLanguagePicked);
        if (eng::TextField* t = row->textField("txt")) t->setText(kLanguageNames[static_cast<std::size_t>(n)]);
        if (eng::Clip* flag = row->getChildByName("flag")) flag->gotoAndStop(kFlagLabels[static_cast<std::size_t>(n)]);
    }
}

void MainClip::openLanguageList(eng::PointerEvent&) {
    if (eng::Clip* list = getChildByName("langbox")) list->visible = true;
}

void MainClip::closeLanguageList(eng::PointerEvent&) {
    if (eng::Clip* list = getChildByName("langbox")) list->visible = false;
}

// A press anywhere on a row, its flag included, picks that row's language in full.
void MainClip::onLanguagePicked(eng::PointerEvent& e) {
    eng::Clip* row = e.currentTarget;
    if (!row) return;
    const auto n = numberAfter(row->name(), "lb", kRows);
    if (!n) return;  // not one of the 33 rows: nothing to pick
    const eng::Clip* rowFlag = row->getChildByName("flag");

    language = *n;
    pickedLanguageName = kLanguageNames[static_cast<std::size_t>(*n)];
    pickedFlagFrame = rowFlag ? rowFlag->currentFrame() : *n;
    showInBox(getChildByName("combobox"), *pickedLanguageName, *pickedFlagFrame);
    showTexts();
    saveLanguage();
    if (eng::Clip* list = getChildByName("langbox")) list->visible = false;
}

void MainClip::saveLanguage() {
    eng::RecordStore* store = record;
    if (!store) {
        // The record is opened at start-up; a picker shown before that still keeps its choice.
        eng::RecordService* service = runtime().services().record;
        if (!service) return;
        store = &service->open(record_keys::kStore);
    }
    store->set(record_keys::kLanguage, static_cast<double>(language));
    if (pickedLanguageName) store->set(record_keys::kLanguageName, *pickedLanguageName);
    if (pickedFlagFrame) store->set(record_keys::kFlagFrame, static_cast<double>(*pickedFlagFrame));
    if (!store->flush()) eng::logError("language picker", "the language choice could not be saved");
}

}  // namespace game
