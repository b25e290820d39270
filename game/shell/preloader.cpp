#include "preloader.hpp"

namespace game {

Preloader::Preloader(eng::Runtime& rt, const eng::Symbol& symbol) : Clip(rt, &symbol) {
    rt.addFrameHandler(this, &Preloader::loadSwf);
}

void Preloader::loadSwf() {
    // Everything ships inside the game, so it is all loaded from the first tick.
    txtPerct = 100;
    if (txtPerct > loadedval) loadedval += 1;
    if (txtPerct >= 100 && loadedval == 100 && !finished_) {
        finished_ = true;
        runtime().removeFrameHandler(this, &Preloader::loadSwf);
        runtime().setTimeout(this, 1000, [this] { loadCompleteFun(); });
    }
}

void Preloader::loadCompleteFun() {
    if (eng::Clip* m = root()) m->gotoAndPlay(2);
}

}  // namespace game
