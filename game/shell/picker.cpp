// The language picker of the title screen: the box `combobox` shows the current language, the
// list `langbox` of 33 rows drops open while the pointer is over the box or the list, and a press
// on a row makes that row's language current and stores it in the record.
#include <string>

#include "main.hpp"
#include "name_number.hpp"

namespace game {

const std::array<std::string, 34> main::larr = {
    "",           "english",   "português", "русский",    "Română",  "Deutsche",   "italiano",
    "日本語",     "français",  "中文",      "العربية",    "Indonesian", "Español", "हिंदी",
    "Nederlands", "한국어",    "čeština",   "Polskie",    "svenska", "dansk",      "עִברִית",
    "Türk",       "Tiếng Việt", "eesti",    "Pilipino",   "Ελληνικά", "Kurdî",     "Latvijas",
    "Malay",      "فارسی",     "Српски",    "slovenský",  "ไทย",     "український",
};

const std::array<std::string, 34> main::larr1 = {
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

void main::startfunloc() {
    eng::Clip* box = getChildByName("combobox");
    eng::Clip* list = getChildByName("langbox");
    if (!box || !list) {
        runtime().log("startfunloc: the title screen has no language picker");
        return;
    }
    eng::Clip* boxFlag = box->getChildByName("flag");
    showInBox(box, larr[1], frameOfLabel(boxFlag, larr1[1]));
    if (loc1) showInBox(box, *loc1, loc2.value_or(frameOfLabel(boxFlag, larr1[1])));

    list->visible = false;
    box->pointerLook = true;
    for (eng::Clip* c : {box, list}) {
        c->on(eng::PointerKind::RollOver, this, &main::over_fun);
        c->on(eng::PointerKind::RollOut, this, &main::out_fun);
    }
    for (int n = 1; n <= kRows; ++n) {
        eng::Clip* row = list->getChildByName("lb" + std::to_string(n));
        if (!row) continue;
        row->on(eng::PointerKind::Press, this, &main::click_fun);
        if (eng::TextField* t = row->textField("txt")) t->setText(larr[static_cast<std::size_t>(n)]);
        if (eng::Clip* flag = row->getChildByName("flag")) flag->gotoAndStop(larr1[static_cast<std::size_t>(n)]);
    }
}

void main::over_fun(eng::PointerEvent&) {
    if (eng::Clip* list = getChildByName("langbox")) list->visible = true;
}

void main::out_fun(eng::PointerEvent&) {
    if (eng::Clip* list = getChildByName("langbox")) list->visible = false;
}

// A press anywhere on a row, its flag included, picks that row's language in full.
void main::click_fun(eng::PointerEvent& e) {
    eng::Clip* row = e.currentTarget;
    if (!row) return;
    const auto n = numberAfter(row->name(), "lb", kRows);
    if (!n) return;  // not one of the 33 rows: nothing to pick
    const eng::Clip* rowFlag = row->getChildByName("flag");

    strloc = *n;
    loc1 = larr[static_cast<std::size_t>(*n)];
    loc2 = rowFlag ? rowFlag->currentFrame() : *n;
    showInBox(getChildByName("combobox"), *loc1, *loc2);
    getLanguage();
    loadcook();
    if (eng::Clip* list = getChildByName("langbox")) list->visible = false;
}

void main::loadcook() {
    eng::RecordStore* record = sharedObj;
    if (!record) {
        // The record is opened at start-up; a picker shown before that still keeps its choice.
        eng::RecordService* service = runtime().services().record;
        if (!service) return;
        record = &service->open("levels");
    }
    record->set("strloc", static_cast<double>(strloc));
    if (loc1) record->set("loc1", *loc1);
    if (loc2) record->set("loc2", static_cast<double>(*loc2));
    if (!record->flush()) runtime().log("loadcook: the language choice could not be saved");
}

}  // namespace game
