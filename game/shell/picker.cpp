// The language picker of the title screen: the box `combobox` shows the current language, the
// list `langbox` of 33 rows drops open while the pointer is over the box or the list, and a press
// on a row makes that row's language current and stores it in the record.
#include <string>
#include "engine/log.hpp"

#include "main.hpp"
#include "name_number.hpp"
#include "record_keys.hpp"

namespace game {

namespace {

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
    const Language& first = assets_.languages[0];
    showInBox(box, first.pickerName, frameOfLabel(boxFlag, first.flag));
    if (pickedLanguageName_) showInBox(box, *pickedLanguageName_, pickedFlagFrame_.value_or(frameOfLabel(boxFlag, first.flag)));

    list->visible = false;
    box->pointerLook = true;
    for (eng::Clip* c : {box, list}) {
        c->on(eng::PointerKind::RollOver, this, &MainClip::openLanguageList);
        c->on(eng::PointerKind::RollOut, this, &MainClip::closeLanguageList);
    }
    for (const Language& l : assets_.languages) {
        eng::Clip* row = list->getChildByName("lb" + std::to_string(l.number));
        if (!row) continue;
        row->on(eng::PointerKind::Press, this, &MainClip::onLanguagePicked);
        if (eng::TextField* t = row->textField("txt")) t->setText(l.pickerName);
        if (eng::Clip* flag = row->getChildByName("flag")) flag->gotoAndStop(l.flag);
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
    const auto n = numberAfter(row->name(), "lb", kLanguageCount);
    if (!n) return;  // not one of the 33 rows: nothing to pick
    const eng::Clip* rowFlag = row->getChildByName("flag");

    language_ = *n;
    pickedLanguageName_ = assets_.languages[static_cast<std::size_t>(*n - 1)].pickerName;
    pickedFlagFrame_ = rowFlag ? rowFlag->currentFrame() : *n;
    showInBox(getChildByName("combobox"), *pickedLanguageName_, *pickedFlagFrame_);
    showTexts();
    saveLanguage();
    if (eng::Clip* list = getChildByName("langbox")) list->visible = false;
}

void MainClip::saveLanguage() {
    eng::RecordStore* store = record_;
    if (!store) {
        // The record is opened at start-up; a picker shown before that still keeps its choice.
        eng::RecordService* service = runtime().services().record;
        if (!service) return;
        store = &service->open(record_keys::kStore);
    }
    store->set(record_keys::kLanguage, static_cast<double>(language_));
    if (pickedLanguageName_) store->set(record_keys::kLanguageName, *pickedLanguageName_);
    if (pickedFlagFrame_) store->set(record_keys::kFlagFrame, static_cast<double>(*pickedFlagFrame_));
    if (!store->flush()) eng::logError("language picker", "the language choice could not be saved");
}

}  // namespace game
