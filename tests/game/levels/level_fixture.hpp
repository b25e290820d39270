#pragma once
// A level on the game page, and a player who knows its rules: hold the couple, let go and tap a
// watcher the moment he looks, tap a distraction away while it can be tapped.
#include <gtest/gtest.h>

#include <string>

#include "engine/text_field.hpp"
#include "game/levels/level_template.hpp"
#include "game/shell/main.hpp"
#include "game_fixture.hpp"

namespace leveltest {

class LevelGame : public gametest::Game {
public:
    explicit LevelGame(int lev = 1, unsigned long long seed = 1) : Game(seed) {
        if (lev > 0) open(lev);
    }
    virtual ~LevelGame() = default;
    // On the game page from wherever the game stands: the level's first phase has started.
    void entered() {
        for (int i = 0; i < 5 && !(level() && level()->started); ++i) host->tick();
        phaseStart = host->now();
    }

    // From the title straight onto the game page of level `lev`; returns when phase 1 has started.
    void open(int lev) {
        toTitle();
        main().levelToPlay = lev;
        main().gotoAndStop("gamepage1");
        for (int i = 0; i < 5 && !(level() && level()->started); ++i) host->tick();
        phaseStart = host->now();
    }

    game::LevelTemplate* level() { return main().level.get(); }
    game::LevelTemplate& L() { return *main().level.get(); }
    eng::Clip* child(const std::string& path) { return L().find(path); }
    eng::Clip& couple() { return L().couple(); }
    eng::Clip& watcher(int w) { return *L().watcher(w); }
    int meterFrame() { return child("Loader_Mc.loder")->currentFrame(); }
    std::string timerText() { return L().textField("timer_txt")->text(); }
    bool countdownRunning() { return host->runtime().timerActive(L().countdownTimer); }
    eng::Clip& panel() { return *child("level_pan"); }
    bool panelIn() { return panel().y < 720; }
    bool failedPanelIn() { return main().failedPanel()->y < 720; }

    // Time since the current phase started.
    double sincePhaseStart() { return host->now() - phaseStart; }
    // Until the chain has started the cue interval (3.7 s after the phase start).
    void toPlay() {
        ASSERT_TRUE(tickUntil([&] { return L().cueTimer != 0 && sincePhaseStart() >= 3700; }, 3000))
            << "the tween-in chain never started the cues";
    }
    // The frame a looking watcher shows; levels with watchers of their own say otherwise.
    virtual int lookingFrame(int /*w*/) { return 2; }
    // The watcher the player sees looking at the couple, 0 if none.
    int lookingWatcher() {
        const int w = L().lastTurned;
        if (!L().watcherLooking || w < 1 || w > 4) return 0;
        eng::Clip* m = L().watcher(w);
        return m && m->visible && m->currentFrame() == lookingFrame(w) ? w : 0;
    }

    void press(eng::Clip& c) { host->press(c); }
    void tap(eng::Clip& c) { host->tap(c); }
    void tapWatcher(int w) { host->tap(*watcher(w).getChildByName("hit")); }
    void pressCouple() {
        held = true;
        host->press(couple());
    }
    void release() {
        held = false;
        host->release();
    }
    // Armed and somewhere on the screen.
    bool birdArmed() {
        eng::Clip* b = L().distraction();
        if (!b || !b->pointerLook) return false;
        eng::Rect r = b->boundsOnStage();
        return r.overlaps({0, 0, 1280, 720});
    }

    // One tick of a careful player.
    void playTick(bool kiss = true, bool tapBird = true) {
        if (int w = lookingWatcher()) {
            if (held) release();
            tapWatcher(w);
            return;
        }
        if (tapBird && birdArmed() && !L().shield().visible) {
            if (held) release();
            host->tap(*L().distraction());
            return;
        }
        if (held && couple().currentFrame() != 2) return release();
        if (kiss && !held && L().couple().pointerLook && couple().visible) return pressCouple();
        if (!kiss && held) return release();
        host->tick();
    }
    // Plays until the phase is won (the phase counter moves on); false if it did not happen.
    bool winPhase(int maxTicks = 20000) {
        const int before = L().phase;
        for (int i = 0; i < maxTicks && L().phase == before; ++i) {
            if (L().phaseLost) return false;
            playTick();
        }
        if (held) release();
        return L().phase != before;
    }
    // Plays as the careful player of playTick until `done` holds, at most `maxTicks` steps;
    // false when it never held.
    template <class Done>
    [[nodiscard]] bool playUntil(Done&& done, int maxTicks, bool kiss = true, bool tapBird = true) {
        return gametest::stepUntil(done, maxTicks, [&] { playTick(kiss, tapBird); });
    }
    // Kisses until the meter sum is one tick short of full, then stops.
    void fillAlmost() {
        const double inc = L().phaseRow()->meterStep;
        EXPECT_TRUE(playUntil([&] { return L().meterSum + inc >= 99.5 - 1e-9; }, 20000)) << "the meter never filled";
        if (held) release();
    }
    // Keeps watchers at bay without kissing until `pred` holds; a failure when it never does.
    template <class P>
    bool waitUntil(P pred, int maxTicks = 20000) {
        const bool ok = playUntil(pred, maxTicks, false);
        EXPECT_TRUE(ok) << "waited " << maxTicks << " ticks in vain";
        return ok;
    }
    // Presses the phase panel's next button once it is on the screen, then waits for the chain.
    void nextPhase() {
        EXPECT_TRUE(tickUntil([&] { return panelIn(); }, 600)) << "the phase panel never came in";
        host->tap(*child("level_pan.next_btn"));
        phaseStart = host->now();
        held = false;
    }
    // Plays up to phase `phase`, winning the phases before it.
    void reachPhase(int phase) {
        toPlay();
        while (L().phase < phase) {
            ASSERT_TRUE(winPhase());
            nextPhase();
            toPlay();
        }
    }
    void tryAgain() {
        EXPECT_TRUE(tickUntil([&] { return failedPanelIn() && main().failedPanel()->y <= 400; }, 900))
            << "the level-failed panel never came in";
        host->tap(*main().failedPanel()->getChildByName("try_btn"));
        phaseStart = host->now();
        held = false;
    }

    double phaseStart = 0;
    bool held = false;
};

}  // namespace leveltest
