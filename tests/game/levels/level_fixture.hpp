#pragma once
// A level on the game page, and a player who knows its rules: hold the couple, let go and tap a
// watcher the moment he looks, tap a distraction away while it can be tapped. He knows each
// level's watchers: a looking watcher shows his frame 2, a restless one his frozen look, a
// self-turning one the end of his own turn, a walker his frame 2 wherever his cue ended.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <variant>

#include "engine/text_field.hpp"
#include "game/levels/level_template.hpp"
#include "game/levels/restless_watcher_level.hpp"
#include "game/levels/walking_level.hpp"
#include "game/shell/main.hpp"
#include "game_fixture.hpp"
#include "level_facts.hpp"
#include "shell/shell_steps.hpp"

namespace leveltest {

// The steps below stop at the first precondition that fails (a fatal failure naming it), and
// every step that waits does nothing once the test has failed fatally: a broken level then
// fails its test at once instead of playing on into a missing level or a wait's whole bound.
inline bool stopped() { return testing::Test::HasFatalFailure(); }

// What a step that hands out a reference does when there is nothing to hand out: it ends the
// test there, with the thing that was missing as its message, rather than reading through a
// null pointer.
struct Missing : std::runtime_error {
    using std::runtime_error::runtime_error;
};
[[noreturn]] inline void missing(const std::string& what) { throw Missing(what); }

class LevelGame : public gametest::Game {
public:
    explicit LevelGame(int lev = 1, unsigned long long seed = 1) : Game(seed) {
        if (lev > 0) open(lev);
    }
    // The game on another library (see damaged_layout.hpp).
    LevelGame(const eng::Library& library, int lev, unsigned long long seed) : Game(library, seed, nullptr) {
        if (lev > 0) open(lev);
    }
    // On the game page from wherever the game stands: the level's first phase has started.
    void entered() {
        for (int i = 0; i < 5 && !(level() && level()->started()); ++i) host->tick();
        phaseStart = host->now();
    }

    // From the start through the title, the instructions and the level select onto the game page of
    // level `lev`; returns when phase 1 has started.
    void open(int lev) {
        shelltest::toLevelSelect(*this);
        shelltest::pickLevel(*this, lev);
        for (int i = 0; i < 5 && !(level() && level()->started()); ++i) host->tick();
        phaseStart = host->now();
    }

    game::LevelTemplate* level() { return main().level(); }
    game::LevelTemplate& L() {
        if (!level()) missing("no level on the game page (the main clip is on \"" + main().currentLabel() + "\")");
        return *level();
    }
    eng::Clip* child(const std::string& path) { return L().find(path); }
    eng::Clip& couple() { return L().couple(); }
    eng::Clip& watcher(int w) {
        eng::Clip* m = L().watcher(w);
        if (!m) missing("level " + std::to_string(L().data().number) + " has no watcher " + std::to_string(w));
        return *m;
    }
    int meterFrame() { return child("Loader_Mc.loder")->currentFrame(); }
    std::string timerText() { return L().textField("timer_txt")->text(); }
    bool countdownRunning() { return host->runtime().timerActive(L().countdownTimer()); }
    eng::Clip& panel() {
        eng::Clip* p = child("level_pan");
        if (!p) missing("the level has no phase panel");
        return *p;
    }
    bool panelIn() {
        eng::Clip* p = level() ? child("level_pan") : nullptr;
        return p && p->y < 720;
    }
    bool failedPanelIn() { return main().failedPanel()->y < 720; }

    // Time since the current phase started.
    double sincePhaseStart() { return host->now() - phaseStart; }
    // Until the chain has started the cue interval (3.7 s after the phase start).
    void toPlay() {
        if (stopped()) return;
        ASSERT_NE(level(), nullptr) << "no level on the game page (the main clip is on \"" << main().currentLabel() << "\")";
        ASSERT_TRUE(tickUntil([&] { return L().cueTimer() != 0 && sincePhaseStart() >= 3700; }, 3000))
            << "the tween-in chain never started the cues";
    }
    // The frame a looking watcher shows, by what the level's facts say of its watchers.
    int lookingFrame(int w) {
        const facts::Level& d = facts::level(L().data().number);
        if (d.kind == game::LevelKind::RestlessWatcher && w == 4) return game::RestlessWatcherLevel::kLookingFrame;
        if (w >= 1 && w <= 4 && d.selfTurning[static_cast<std::size_t>(w - 1)]) return watcher(w).totalFrames();
        return 2;
    }
    // The watcher the player sees looking at the couple, 0 if none.
    int lookingWatcher() {
        if (!level()) return 0;
        const int w = L().lastTurned();
        if (!L().watcherLooking() || w < 1 || w > 4) return 0;
        eng::Clip* m = L().watcher(w);
        return m && m->visible && m->currentFrame() == lookingFrame(w) ? w : 0;
    }

    void press(eng::Clip& c) { host->press(c); }
    void tap(eng::Clip& c) { host->tap(c); }
    void tapWatcher(int w) {
        eng::Clip* m = level() && w >= 1 && w <= 4 ? L().watcher(w) : nullptr;
        eng::Clip* h = m ? m->getChildByName("hit") : nullptr;
        if (!h) GTEST_FAIL() << "no watcher " << w << " with a hit to tap";
        host->tap(*h);
    }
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
        if (!level()) return host->tick();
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
    // Plays until the phase is won (the phase counter moves on); a failure saying how it was not.
    testing::AssertionResult winPhase(int maxTicks = 20000) {
        if (stopped()) return testing::AssertionFailure() << "not played: the test has already failed";
        if (!level()) return testing::AssertionFailure() << "no level to play";
        const int before = L().phase();
        for (int i = 0; i < maxTicks && level() && L().phase() == before && !L().phaseLost(); ++i) playTick();
        if (!level()) return testing::AssertionFailure() << "the level was left during phase " << before;
        if (held) release();
        if (L().phaseLost()) return testing::AssertionFailure() << "phase " << before << " was lost (meter frame " << meterFrame() << ")";
        if (L().phase() == before)
            return testing::AssertionFailure() << "phase " << before << " was not won in " << maxTicks << " ticks (meter frame " << meterFrame() << ")";
        return testing::AssertionSuccess();
    }
    // Plays as the careful player of playTick until `done` holds, at most `maxTicks` steps; a
    // failure saying why when it never held or the level was left on the way.
    template <class Done>
    [[nodiscard]] testing::AssertionResult playUntil(Done&& done, int maxTicks, bool kiss = true, bool tapBird = true) {
        if (stopped()) return testing::AssertionFailure() << "not played: the test has already failed";
        bool gone = false;
        const bool held = gametest::stepUntil([&] { return (gone = !level()) || done(); }, maxTicks, [&] { playTick(kiss, tapBird); });
        if (gone) return testing::AssertionFailure() << "the level was left on the way (the main clip is on \"" << main().currentLabel() << "\")";
        if (!held) return testing::AssertionFailure() << "played " << maxTicks << " ticks in vain";
        return testing::AssertionSuccess();
    }
    // Kisses until the meter sum is one tick short of full, then stops.
    void fillAlmost() {
        if (stopped()) return;
        ASSERT_NE(level(), nullptr) << "no level to kiss in";
        ASSERT_NE(L().phaseRow(), nullptr) << "phase " << L().phase() << " has no row";
        const double inc = L().phaseRow()->meterStep;
        const int phase = L().phase();
        ASSERT_TRUE(playUntil([&] { return L().phase() != phase || L().phaseLost() || L().meterSum() + inc >= 99.5 - 1e-9; }, 20000))
            << "the meter never came one kissing tick short of full";
        if (held) release();
        ASSERT_FALSE(L().phaseLost()) << "phase " << phase << " was lost before its meter was one kissing tick short of full (meter frame "
                                    << meterFrame() << ", " << timerText() << " s left)";
        ASSERT_EQ(L().phase(), phase) << "the phase was won before its meter was one kissing tick short of full (meter frame " << meterFrame() << ")";
    }
    // Keeps watchers at bay without kissing until `pred` holds; a failure when it never does.
    template <class P>
    void waitUntil(P pred, int maxTicks = 20000) {
        if (stopped()) return;
        ASSERT_TRUE(playUntil(pred, maxTicks, false)) << "waiting without kissing";
    }
    // Presses the phase panel's next button once it is on the screen, then waits for the chain.
    void nextPhase() {
        if (stopped()) return;
        ASSERT_NE(level(), nullptr) << "no level, so no phase panel";
        ASSERT_TRUE(tickUntil([&] { return !level() || panelIn(); }, 600)) << "the phase panel never came in";
        ASSERT_NE(level(), nullptr) << "the level was left instead (the main clip is on \"" << main().currentLabel() << "\")";
        host->tap(*child("level_pan.next_btn"));
        phaseStart = host->now();
        held = false;
    }
    // Plays phases 1 to `phase - 1` and lands on `phase`, its chain run up to the first cue.
    void reachPhase(int phase) {
        toPlay();
        while (!stopped() && L().phase() < phase) {
            ASSERT_TRUE(winPhase()) << "phase " << L().phase();
            nextPhase();
            toPlay();
        }
    }
    void tryAgain() {
        if (stopped()) return;
        ASSERT_TRUE(tickUntil([&] { return failedPanelIn() && main().failedPanel()->y <= 400; }, 900))
            << "the level-failed panel never came in";
        host->tap(*main().failedPanel()->getChildByName("try_btn"));
        phaseStart = host->now();
        held = false;
    }

    int looking() { return lookingWatcher(); }
    eng::Clip& hit(int w) { return *watcher(w).getChildByName("hit"); }
    bool armed(int w) { return hit(w).pointerLook; }
    eng::Clip& cue() { return *child("indicator_mc"); }

    // Keeps the watchers at bay until the cue of watcher w has started and is under way.
    void untilCueOf(int w) {
        waitUntil([&] {
            const auto& order = L().cueOrder();
            const int at = L().nextCue();
            if (L().cueTimer() != 0 || L().watcherLooking() || at < 0 || at >= static_cast<int>(order.size())) return false;
            if (order[static_cast<std::size_t>(at)] != w) return false;
            return cueRunning(w);
        });
    }
    bool cueRunning(int w) {
        // A watcher who turns by himself plays his own turn instead of the watch cue.
        if (w >= 1 && w <= 4 && facts::level(L().data().number).selfTurning[static_cast<std::size_t>(w - 1)]) return watcher(w).currentFrame() > 1;
        return child("indicator_mc")->currentFrame() > 1;
    }
    // Taps every other watcher back (without kissing) until watcher w looks.
    void untilLooking(int w, int maxTicks = 20000) {
        if (stopped()) return;
        for (int i = 0; i < maxTicks && level() && looking() != w; ++i) {
            if (looking()) {
                tapWatcher(looking());
                continue;
            }
            if (held) release();
            host->tick();
        }
        ASSERT_NE(level(), nullptr) << "the level was left while waiting for watcher " << w;
        ASSERT_EQ(looking(), w);
    }
    // Waits, without kissing or tapping, until some watcher looks; returns him.
    int untilAnyLooking(int maxTicks = 20000) {
        if (held) release();
        for (int i = 0; i < maxTicks && level() && !looking(); ++i) host->tick();
        return looking();
    }
    // One press of the couple that fills the meter: the meter must be one tick short of full.
    void fillNow() {
        if (stopped()) return;
        ASSERT_NE(level(), nullptr) << "no couple to press";
        pressCouple();
        release();
        ASSERT_EQ(meterFrame(), 100);
    }
    // Wins every phase, the last one with exactly `secondsLeft` to spare: the meter is filled to
    // one kissing tick short of full, and that tick is given when the countdown shows the seconds.
    void completeWith(double secondsLeft) {
        if (stopped()) return;
        ASSERT_NE(level(), nullptr) << "no level to complete";
        reachPhase(L().lastPhase());
        if (stopped()) return;
        const int last = L().phase();
        ASSERT_NE(L().phaseRow(), nullptr) << "phase " << last << " has no row";
        const double inc = L().phaseRow()->meterStep;
        ASSERT_TRUE(playUntil([&] { return L().phase() != last || L().phaseLost() || std::floor(L().meterSum() + inc + 0.5) >= 100; }, 20000))
            << "the meter never came one kissing tick short of full";
        if (held) release();
        ASSERT_FALSE(L().phaseLost()) << "the last phase was lost before its meter was one kissing tick short of full (meter frame "
                                    << meterFrame() << ", " << timerText() << " s left)";
        ASSERT_EQ(L().phase(), last) << "the last phase was won before its meter was one kissing tick short of full (meter frame "
                                   << meterFrame() << ")";
        waitUntil([&] { return L().secondsLeft() == secondsLeft; });
        ASSERT_EQ(L().secondsLeft(), secondsLeft);
        ASSERT_TRUE(tickUntil([&] { return !L().shield().visible; }, 900)) << "the shield never went down";
        fillNow();
    }
    // Wins every phase as a careful player.
    void playAll() {
        for (int phase = 1; !stopped() && phase <= L().lastPhase(); ++phase) {
            toPlay();
            if (stopped()) return;
            ASSERT_TRUE(winPhase()) << "level " << L().data().number << " phase " << phase;
            if (phase < L().lastPhase()) nextPhase();
        }
    }
    // Presses the phase panel's next button with the next phase's cue order in descending
    // order from its highest watcher (each draw of the shuffle fed to take the last remaining
    // number).
    void nextPhaseDescending() {
        if (stopped()) return;
        ASSERT_TRUE(tickUntil([&] { return !level() || panelIn(); }, 600)) << "the phase panel never came in";
        ASSERT_NE(level(), nullptr) << "the level was left instead (the main clip is on \"" << main().currentLabel() << "\")";
        host->random.script({0.99, 0.99, 0.99, 0.99});
        host->tap(*child("level_pan.next_btn"));
        phaseStart = host->now();
        held = false;
    }

    // From the title onto level `lev`, picked on the level select as a player picks it.
    void fromLevelSelect(int lev) {
        toTitle();
        shelltest::toLevelSelect(*this);
        shelltest::pickLevel(*this, lev);
        entered();
    }
    // Level `lev`'s rating as the record holds it after a restart, -1 for none.
    double storedRating(int lev) {
        host->record.restart();
        auto stored = host->record.store("levels").get("rate" + std::to_string(lev));
        return stored && std::holds_alternative<double>(*stored) ? std::get<double>(*stored) : -1;
    }

    // ---- the walking levels
    game::WalkingLevel& W() { return dynamic_cast<game::WalkingLevel&>(L()); }
    bool walking() { return dynamic_cast<game::WalkingLevel*>(level()) != nullptr; }
    // The walker the walk is moving on this tick, or null.
    eng::Clip* walkerOnHisWay() {
        if (!walking()) return nullptr;
        eng::Clip* m = W().cuedWalker.get();
        if (!m) return nullptr;
        const double x = m->x;
        host->tick();
        return m->x != x ? m : nullptr;
    }
    eng::Clip* walkerCue(int w) { return watcher(w).getChildByName("ind_mc"); }

    // ---- what the level shows
    bool lifeShown(int n) { return child("life" + std::to_string(n))->scaleX > 0.5; }
    int heartsUp() { return countUp({"heart"}); }
    int lipsUp() { return countUp({"lips", "lips1"}); }
    // The index of the clip among the level's children (the last is drawn on top).
    int stackIndex(const eng::Clip* c) {
        const auto& kids = L().children();
        for (std::size_t i = 0; i < kids.size(); ++i)
            if (kids[i].get() == c) return static_cast<int>(i);
        return -1;
    }
    int topIndex() { return static_cast<int>(L().children().size()) - 1; }

    double phaseStart = 0;
    bool held = false;

private:
    // Clips of these symbols in the level container (where hearts and lips rise).
    int countUp(std::initializer_list<const char*> symbols) {
        int n = 0;
        for (const auto& c : main().levelContainer()->children())
            for (const char* name : symbols) n += c->symbol() && c->symbol()->name == name;
        return n;
    }
};

}  // namespace leveltest
