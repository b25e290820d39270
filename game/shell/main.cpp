// The main clip's start-up and its screens: preloader hold, title, instructions and the game page.
#include "main.hpp"
#include "engine/log.hpp"

#include <string>

#include "game/levels/level_template.hpp"
#include "game/shell/record_keys.hpp"
#include "game/shuffle/shuffle.hpp"

namespace game {

MainClip::MainClip(eng::Runtime& rt, const eng::Symbol& symbol, const GameAssets& assets) : Clip(rt, &symbol), assets_(assets) {
    ratings_.fill(1);

    // 1. The screens' scripts.
    addFrameScript(1, [this] {
        stop();
        // The first frame runs once the clip is on the stage: the display can be set up now.
        if (!displaySet_) setUpDisplay();
    });
    addFrameScript(3, [this] { titleScript(); });
    addFrameScript(4, [this] { instructionsScript(); });
    addFrameScript(5, [this] { selectPageScript(); });
    addFrameScript(6, [this] { gamePageScript(); });

    eng::Services& sv = rt.services();
    // 2. Advert unit ids and the banner, which stays for the whole run.
    bannerUnit_ = assets.settings.bannerId;
    fullscreenUnit_ = assets.settings.fullscreenId;
    if (sv.ads) sv.ads->showBanner(bannerUnit_);
    // 3. The display, at once when the clip is already shown (else by the first frame's script).
    if (onStage()) setUpDisplay();
    // 4. The screen stays on while the game runs.
    if (sv.app) sv.app->keepAwake(true);
    // 5. The back key opens the quit dialog instead of leaving.
    rt.onKey(this, &MainClip::onKey);
    // 6. The first order of the reward scene's texts.
    if (eng::Random* r = random()) rewardTextOrder_ = shuffle::shuffledRange(*r, 1, 4);
    else rewardTextOrder_ = {1, 2, 3, 4};
    // 7. The local record. 8. The language tables came with the assets. 9. The saved values.
    if (sv.record) record_ = &sv.record->open(record_keys::kStore);
    else eng::logWarning("record", "no local record on this platform; progress is not kept");
    readRecord();
}

void MainClip::setUpDisplay() {
    displaySet_ = true;
    if (auto* app = runtime().services().app) {
        app->keepAwake(true);
        app->setDisplay({.topLeft = true, .exactFit = true, .fullScreen = true});
    }
}

void MainClip::titleScript() {
    armTitleText();
    setUpLanguagePicker();
    stop();
    if (eng::Clip* b = getChildByName("play_btn")) {
        b->on(eng::PointerKind::Press, this, &MainClip::onPlay);
        b->pointerLook = true;
    }
    eng::Clip* sw = getChildByName("mute_mc");
    if (sw) {
        sw->on(eng::PointerKind::Press, this, &MainClip::onMutePressed);
        sw->pointerLook = true;
    }
    if (!muted_) {
        startMusic();
    } else {
        stopSound();
        if (sw) sw->gotoAndStop(2);
    }
    inBackground_ = false;
    runtime().onApp(eng::AppEventKind::Activate, this, &MainClip::onActivate);
    runtime().onApp(eng::AppEventKind::Deactivate, this, &MainClip::onDeactivate);
    if (eng::Clip* b = getChildByName("more_btn")) {
        b->on(eng::PointerKind::Click, this, &MainClip::onStorePressed);
        b->pointerLook = true;
    }
}

void MainClip::instructionsScript() {
    disarmTitleText();
    stop();
    if (eng::Clip* b = getChildByName("play_btn1")) {
        b->on(eng::PointerKind::Press, this, &MainClip::onInstructionsDone);
        b->pointerLook = true;
    }
}

void MainClip::onPlay(eng::PointerEvent&) { gotoAndStop("select_page1"); }

void MainClip::onInstructionsDone(eng::PointerEvent&) { gotoAndStop("select_page"); }

void MainClip::gamePageScript() {
    disarmTitleText();
    stop();
    makeLevel();
}

void MainClip::makeLevel() {
    // The level's symbol is "level1" to "level33". A level that cannot be made (no such symbol,
    // or a layout without a child the level needs, each told where it was found) leaves the
    // game page empty; the player can still leave it with the back key.
    eng::Clip* container = levelContainer();
    if (!container) {
        eng::logWarning("game page", "it has no level container");
        return;
    }
    eng::ClipPtr made = runtime().create("level" + std::to_string(levelToPlay_));
    auto* madeLevel = dynamic_cast<LevelTemplate*>(made.get());
    if (!madeLevel) {
        eng::logError("game page", "level " + std::to_string(levelToPlay_) + " could not be made; the page stays empty");
        return;
    }
    level_ = madeLevel;
    container->addChild(std::move(made));
}

}  // namespace game
