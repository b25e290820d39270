// Records the inputs of tests/game/shell/pictures/reward_scene.shot: plays level 1 three times in
// the offscreen window host as a careful player would, and prints every tick, press and release
// as a lagoonette-shot script, with a picture of each panel. Replayed by lagoonette-shot on the
// same seed, the script reaches the same screens, because both run the same host.
//
// Built with the app (target record-reward-route). To record again after level 1 changes, run
// from the build folder:
//   app/record-reward-route > script.shot   (then put the header comment back on top)
// ROW=N picks language row N on the title first; SEED=N reseeds the random numbers first.
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "app/game_launch.hpp"
#include "game/levels/level_template.hpp"
#include "game/shell/main.hpp"

namespace {

// Drives the host and writes down what it did.
struct Recorder {
    sdlhost::SdlHost& host;
    std::ostringstream out;
    int pendingTicks = 0;
    bool held = false;

    game::MainClip& main() { return *static_cast<game::MainClip*>(host.runtime().mainClip()); }
    void flushTicks() {
        if (pendingTicks) out << "tick " << pendingTicks << "\n";
        pendingTicks = 0;
    }
    void tick(int n = 1) {
        host.tick(n);
        pendingTicks += n;
    }
    void press(const std::string& path) {
        flushTicks();
        eng::Point p;
        if (!host.pointOf(path, p)) {
            std::cerr << "record-reward-route: no clip " << path << "\n";
            std::exit(3);
        }
        host.pressAt(p);
        out << "press " << path << "\n";
    }
    void pressAt(double x, double y) {
        flushTicks();
        host.pressAt({x, y});
        out << "press " << x << " " << y << "\n";
    }
    void release() {
        flushTicks();
        host.release();
        out << "release\n";
        held = false;
    }
    void letGo() {
        if (held) release();
    }
    void tap(const std::string& path) {
        press(path);
        release();
    }
    void shot(const std::string& file) {
        flushTicks();
        out << "shot " << file << "\n";
    }
};

bool at(const eng::Clip* c, double y) { return c && std::abs(c->y - y) < 1e-6; }

// One step of a careful player on level 1's game page until the reward scene's next button shows.
// Returns false once it does.
bool playStep(Recorder& r) {
    game::MainClip& m = r.main();
    const std::string L = "cont_mc.level1.";
    if (r.host.ads().covering()) {  // a full-screen advert: a tap closes it
        r.letGo();
        r.pressAt(640, 200);
        r.release();
        return true;
    }
    eng::Clip* scene = m.rewardScene();
    if (eng::Clip* next = scene ? scene->getChildByName("nextbtn") : nullptr; next && next->visible && scene->y == 0) return false;
    game::LevelTemplate* level = m.level();
    if (!level) return r.tick(), true;
    if (eng::Clip* f = m.failedPanel(); f && f->y < 400) return r.letGo(), r.tap("levelfail.try_btn"), true;
    if (at(level->getChildByName("level_pan"), 388)) return r.letGo(), r.tap(L + "level_pan.next_btn"), true;
    for (int w = 1; w <= 4; ++w)
        if (eng::Clip* man = level->watcher(w); man && man->visible && man->currentFrame() == 2 && level->watcherLooking() && level->lastTurned() == w)
            return r.letGo(), r.tap(L + "man" + std::to_string(w) + ".hit"), true;
    const bool shielded = level->shield().visible;
    if (eng::Clip* bird = level->distraction(); bird && bird->pointerLook && bird->boundsOnStage().overlaps({0, 0, 1280, 720}) && !shielded)
        return r.letGo(), r.tap(L + "bird_mc"), true;
    const eng::Clip& couple = level->couple();
    if (r.held && couple.currentFrame() != 2) return r.release(), true;
    if (!r.held && couple.pointerLook && couple.visible && !shielded) {
        r.press(L + "char_mc");
        r.held = true;
        return true;
    }
    r.tick();
    return true;
}

}  // namespace

int main() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    const std::string assetDir = app::findAssetDir("", error);
    auto game = assetDir.empty() ? nullptr : app::loadGame(assetDir, error);
    if (!game) return std::cerr << "record-reward-route: " << error << "\n", 1;
    sdlhost::HostOptions options;
    options.offscreen = true;
    sdlhost::SdlHost host(game->library, game->registry, options);
    if (!host.start(error)) return std::cerr << "record-reward-route: " << error << "\n", 1;

    Recorder r{host};
    if (const char* seed = std::getenv("SEED")) {
        host.seed(std::strtoull(seed, nullptr, 10));
        r.out << "seed " << seed << "\n";
    }
    r.tick(140);
    if (const char* row = std::getenv("ROW")) {
        r.pressAt(1100, 45);  // over the language box: the list opens
        r.release();
        r.tap(std::string("langbox.lb") + row);
    }
    r.tap("play_btn");
    r.tap("play_btn1");
    // Twice to the reward scene: its one-character form, then its two-character form.
    for (const char* picture : {"reward_single.png", "reward_pair.png"}) {
        r.tap("comm.comlevel.leve1");
        bool panelShot = picture == std::string("reward_single.png");
        for (int guard = 0; guard < 200000; ++guard) {
            if (panelShot && at(r.main().completePanel(), 358.35)) {
                r.shot("level_complete.png");
                panelShot = false;
            }
            if (!playStep(r)) break;
        }
        r.letGo();
        r.tick(2);  // the speech texts look themselves up after a zero delay
        r.shot(picture);
        r.tap("bigchar.nextbtn");
        r.tick(3);
    }
    // A third time with nobody kissing: the countdown runs out.
    r.tap("comm.comlevel.leve1");
    bool timeUpShot = false;
    for (int guard = 0; guard < 20000; ++guard) {
        game::MainClip& m = r.main();
        if (!timeUpShot && at(m.timeUpBanner(), 355)) {
            r.shot("time_up.png");
            timeUpShot = true;
        }
        if (at(m.failedPanel(), 362.1)) {
            r.tick(2);
            r.shot("level_failed.png");
            break;
        }
        r.tick();
    }
    r.flushTicks();
    std::cout << r.out.str();
    return r.main().currentLabel() == "gamepage1" ? 0 : 1;
}
