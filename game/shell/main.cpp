// The main clip's start-up and its screens: preloader hold, title, instructions and the game page.
#include "main.hpp"

#include <string>

#include "game/levels/level_template.hpp"
#include "game/nature/random_number.hpp"

namespace game {

main::main(eng::Runtime& rt, const eng::Symbol& symbol, const GameAssets& assets) : Clip(rt, &symbol), assets_(assets) {
    rate.fill(1);

    // 1. The screens' scripts.
    addFrameScript(1, [this] {
        stop();
        // The first frame runs once the clip is on the stage: the display can be set up now.
        if (!displaySet_) initFun2();
    });
    addFrameScript(3, [this] { titleScript(); });
    addFrameScript(4, [this] { instructionsScript(); });
    addFrameScript(5, [this] { selectPageScript(); });
    addFrameScript(6, [this] { gamePageScript(); });

    eng::Services& sv = rt.services();
    // 2. Advert unit ids and the banner, which stays for the whole run.
    bannerID = assets.settings.bannerId;
    fullID = assets.settings.fullscreenId;
    if (sv.ads) sv.ads->showBanner(bannerID);
    // 3. The display, at once when the clip is already shown (else by the first frame's script).
    if (onStage()) initFun2();
    // 4. The screen stays on while the game runs.
    if (sv.app) sv.app->keepAwake(true);
    // 5. The back key opens the quit dialog instead of leaving.
    rt.onKey(this, &main::handleKeys);
    // 6. The first order of the reward scene's texts.
    if (eng::Random* r = random()) genArrayk = nature::randomNumber::generateRandom(*r, 1, 4);
    else genArrayk = {1, 2, 3, 4};
    // 7. The local record. 8. The language tables came with the assets. 9. The saved values.
    if (sv.record) sharedObj = &sv.record->open("levels");
    else rt.log("main: no local record on this platform; progress is not kept");
    readRecord();
}

void main::initFun2() {
    displaySet_ = true;
    if (auto* app = runtime().services().app) {
        app->keepAwake(true);
        app->setDisplay({.topLeft = true, .exactFit = true, .fullScreen = true});
    }
}

void main::titleScript() {
    resetfun();
    startfunloc();
    stop();
    if (eng::Clip* b = getChildByName("play_btn")) {
        b->on(eng::PointerKind::Press, this, &main::playfun);
        b->pointerLook = true;
    }
    eng::Clip* sw = getChildByName("mute_mc");
    if (sw) {
        sw->on(eng::PointerKind::Press, this, &main::mute_fun);
        sw->pointerLook = true;
    }
    if (!pauseSoundVar) {
        startMusicLoop();
    } else {
        stopAllSound();
        if (sw) sw->gotoAndStop(2);
    }
    gamePauseVar = false;
    runtime().onApp(eng::AppEventKind::Activate, this, &main::onActivate);
    runtime().onApp(eng::AppEventKind::Deactivate, this, &main::onDeactivate);
    if (eng::Clip* b = getChildByName("more_btn")) {
        b->on(eng::PointerKind::Click, this, &main::decorefun);
        b->pointerLook = true;
    }
}

void main::instructionsScript() {
    referstring();
    stop();
    if (eng::Clip* b = getChildByName("play_btn1")) {
        b->on(eng::PointerKind::Press, this, &main::playfun1);
        b->pointerLook = true;
    }
}

void main::playfun(eng::PointerEvent&) { gotoAndStop("select_page1"); }

void main::playfun1(eng::PointerEvent&) { gotoAndStop("select_page"); }

void main::gamePageScript() {
    referstring();
    stop();
    init();
}

void main::init() {
    // The class of level `lev`: "level1" to "level33". A level not built yet leaves the game
    // page empty; the player can still leave it with the back key.
    eng::Clip* container = cont_mc();
    if (!container) {
        runtime().log("init: the game page has no level container");
        return;
    }
    eng::ClipPtr made = runtime().create("level" + std::to_string(lev));
    auto* level = dynamic_cast<LevelTemplate*>(made.get());
    if (!level) {
        runtime().log("init: no level " + std::to_string(lev) + " to show");
        return;
    }
    bgClip = level;
    container->addChild(std::move(made));
}

}  // namespace game
