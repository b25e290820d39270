#include "main.hpp"

#include <string>

#include "game/levels/level_template.hpp"

namespace game {

main::main(eng::Runtime& rt, const eng::Symbol& symbol, const GameAssets& assets) : Clip(rt, &symbol), assets_(assets) {
    rate.fill(1);
    addFrameScript(1, [this] { stop(); });
    addFrameScript(3, [this] { stop(); });
    addFrameScript(4, [this] { stop(); });
    addFrameScript(5, [this] {
        stop();
        stop_var = false;
    });
    addFrameScript(6, [this] {
        stop();
        init();
    });
}

void main::init() {
    // The class of level `lev`: "level1" to "level33".
    eng::ClipPtr made = runtime().create("level" + std::to_string(lev));
    auto* level = dynamic_cast<LevelTemplate*>(made.get());
    eng::Clip* container = cont_mc();
    if (!level || !container) {
        runtime().log("init: no level " + std::to_string(lev) + " to show");
        return;
    }
    made.release();
    bgClip = level;
    container->addChild(eng::ClipPtr(level));
}

void main::startMusicLoop() {
    if (auto* s = runtime().services().sound) bgchannel = s->play(bgsndobj, 2147483647);
}

void main::stopAllSound() {
    if (auto* s = runtime().services().sound) s->stopAll();
}

void main::mute_fun(eng::PointerEvent& e) {
    eng::Clip* sw = e.currentTarget;
    if (!sw) return;
    if (sw->currentFrame() == 1) {
        pauseSoundVar = true;
        stopAllSound();
        sw->gotoAndStop(2);
        mv = true;
    } else if (sw->currentFrame() == 2) {
        pauseSoundVar = false;
        startMusicLoop();
        sw->gotoAndStop(1);
        mv = false;
    }
}

void main::interAdFun() {
    auto* ads = runtime().services().ads;
    if (!ads) return;
    if (ads->fullscreenReady()) ads->showFullscreen();
    else ads->requestFullscreen();
}

void main::inFun() {}
void main::incFun() {}
void main::bigcharfun() {}

}  // namespace game
