// Watch cues, watchers turning to look and being tapped back.
#include <cmath>

#include "game/levels/level_template.hpp"
#include "game/shell/main.hpp"

namespace game {

namespace {
constexpr double kCueParkX = 1477.5, kCueParkY = 379;
}

void LevelTemplate::manRanFun() {
    if (currentLabel() != "play" || pauseVar) return;
    if (!row() || ranCnt < 0 || ranCnt >= static_cast<int>(genArray.size())) return;
    startCue(genArray[static_cast<std::size_t>(ranCnt)]);
    runtime().clearInterval(setId3);
    setId3 = 0;
}

void LevelTemplate::startCue(int w) {
    eng::Clip* cue = getChildByName("indicator_mc");
    if (!cue || w < 1 || w > 4) return;
    const eng::Point& spot = data_.cueSpots[static_cast<std::size_t>(w - 1)];
    cue->x = spot.x;
    cue->y = spot.y;
    cue->gotoAndPlay(2);
}

void LevelTemplate::indicatorFun() {
    if (eng::Clip* cue = getChildByName("indicator_mc")) {
        cue->x = kCueParkX;
        cue->y = kCueParkY;
    }
    // A cue that ends after its phase was won, the last one included, turns the first watcher of
    // that phase's order (the count went back to 0); a level that was left turns nobody.
    if (!active() || ranCnt < 0 || ranCnt >= static_cast<int>(genArray.size())) return;
    const int w = genArray[static_cast<std::size_t>(ranCnt)];
    cueEnding(w);
    eng::Clip* watcher = man(w);
    if (!watcher || !watcherTurns(w)) return;
    caughtVar = true;
    valustor = w;
    if (const int f = lookingFrame(w)) watcher->gotoAndStop(f);
    if (eng::Clip* hit = watcher->getChildByName("hit")) {
        hit->pointerLook = true;
        hit->on(eng::PointerKind::Press, this, &LevelTemplate::charInFun3);
    }
    ranCnt += 1;
    if (ranCnt >= static_cast<int>(genArray.size())) ranCnt = 0;
}

void LevelTemplate::charInFun3(eng::PointerEvent& e) {
    const PhaseRow* r = row();
    if (!r) return;
    if (caughtVar && currentLabel() == "play") {
        // The one who turned last turns back, whichever armed watcher was tapped.
        if (eng::Clip* watcher = man(valustor)) {
            turnBack(*watcher, valustor);
            if (eng::Clip* hit = watcher->getChildByName("hit")) {
                hit->pointerLook = false;
                hit->off(eng::PointerKind::Press, this, &LevelTemplate::charInFun3);
            }
        }
        caughtVar = false;
        if (data_.tappedHitDisarmed && e.currentTarget) {
            e.currentTarget->pointerLook = false;
            e.currentTarget->off(eng::PointerKind::Press, this, &LevelTemplate::charInFun3);
        }
    }
    const double ms = nextCueDelayMs(*r);
    runtime().clearInterval(setId3);
    setId3 = runtime().setInterval(this, ms, [this] { manRanFun(); });
}

void LevelTemplate::turnBack(eng::Clip& watcher, int) { watcher.gotoAndStop(1); }

bool LevelTemplate::watcherTurns(int w) const {
    eng::Clip* watcher = man(w);
    return watcher && watcher->currentFrame() == 1;
}

double LevelTemplate::nextCueDelayMs(const PhaseRow& r) {
    // Whole seconds, halves rounding up.
    eng::Random* rnd = runtime().services().random;
    const double u = rnd ? rnd->next() : 0;
    return std::floor(u * r.maxTime + r.charCnt + 0.5) * 1000;
}

}  // namespace game
