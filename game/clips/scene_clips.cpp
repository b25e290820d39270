/*
 * Links the clips that stand in a level to that level: watchers and cues report the end of a turn
 * through cueEnded, and the phase panel shows the score and hands the press on its button to the
 * level. The level is looked up at each use and may be null, which turns the shared helpers into
 * no-ops.
 */
#include "game/clips/scene_clips.hpp"
#include "engine/log.hpp"

#include <cmath>

#include "engine/text_field.hpp"
#include "game/clips/distraction_clips.hpp"
#include "game/levels/level_template.hpp"
#include "game/shell/level_host.hpp"

namespace game {

LevelTemplate* SceneClip::level() const { return currentLevelOf(*this); }

// Looks at the direct parent only, so a cue riding on a walker gets null here and has to use
// level() instead. A missing parent also gives null.
LevelTemplate* SceneClip::parentLevel() const {
    auto* l = dynamic_cast<LevelTemplate*>(parent());
    return l && l->active() ? l : nullptr;
}

void SceneClip::showShield(bool shown) const {
    if (LevelTemplate* l = level()) l->showShield(shown);
}

void SceneClip::setCouple(int frame) const {
    if (LevelTemplate* l = level()) l->couple().gotoAndStop(frame);
}

void SceneClip::clearHearts() const {
    if (LevelTemplate* l = level()) l->stopHearts();
}

namespace {
// A clip's last frame, where a cue or a turn ends; a layout that gives it a single frame has
// nothing to play, and says so.
int lastFrameOf(const eng::Symbol& s) {
    // The count is returned even when it is below 2, so callers test it before adding their end
    // script; otherwise the ending would land on frame 1, where the clip rests.
    if (s.frameCount < 2) eng::logWarning("game", s.name + ": a clip of class " + s.className + " needs a frame to play to; it has one");
    return s.frameCount;
}
}  // namespace

WatchCue::WatchCue(eng::Runtime& rt, const eng::Symbol& s, Tells tells) : SceneClip(rt, s) {
    addFrameScript(1, [this] { stop(); });
    if (const int end = lastFrameOf(s); end >= 2)
        addFrameScript(end, [this, tells] {
            stop();
            if (LevelTemplate* l = tells == Tells::ParentLevel ? parentLevel() : level()) l->cueEnded();
        });
}

StandingWatcher::StandingWatcher(eng::Runtime& rt, const eng::Symbol& s) : SceneClip(rt, s) {
    addFrameScript(1, [this] { stop(); });
    addFrameScript(2, [this] { stop(); });
    // Frame 2 is his look: a watcher drawn with no frames beyond it holds it.
    if (s.frameCount > 2)
        addFrameScript(s.frameCount, [this] {
            // With 5 frames he plays 3, 4 and 5 and then returns to 1. With 2 frames this script
            // would sit on the look itself and end it at once, hence the test for more than 2.
            stop();
            gotoAndStop(1);
        });
}

BusyWatcher::BusyWatcher(eng::Runtime& rt, const eng::Symbol& s) : SceneClip(rt, s) {
    addFrameScript(1, [this] { stop(); });
}

SelfTurningWatcher::SelfTurningWatcher(eng::Runtime& rt, const eng::Symbol& s) : SceneClip(rt, s) {
    addFrameScript(1, [this] { stop(); });
    if (const int end = lastFrameOf(s); end >= 2)
        addFrameScript(end, [this] {
            // He stays on his last frame until something moves him, unlike a StandingWatcher, who
            // goes back to frame 1 by himself.
            stop();
            if (LevelTemplate* l = parentLevel()) l->cueEnded();
        });
}

PhasePanel::PhasePanel(eng::Runtime& rt, const eng::Symbol& s) : SceneClip(rt, s) {
    addFrameScript(1, [this] { frame1(); });
    addFrameScript(2, [this] { gotoAndStop(1); });
}

// Runs each time frame 1 is entered. The score part depends on takePanelScore, while the button is
// wired either way.
void PhasePanel::frame1() {
    stop();
    LevelTemplate* l = level();
    LevelHost* h = levelHostOf(*this);
    if (!l || !h) return;
    if (l->takePanelScore()) {
        // Stopped before secondsLeft is read for the sum: 1200 points and 14.6 seconds left show
        // as 1215.
        l->stopTotalClock();
        // The seconds left are added to the number shown, not to the score kept.
        if (eng::TextField* t = textField("score_txt"))
            t->setText(std::to_string(static_cast<long long>(std::lround(h->kissScore() + l->secondsLeft()))));
        h->savePhaseScore();
    }
    if (eng::Clip* next = getChildByName("next_btn")) {
        next->pointerLook = true;
        next->on(eng::PointerKind::Press, l, &LevelTemplate::onNextPhase);
    }
}

void registerSceneClips(eng::Registry& r) {
    // Registered through a lambda because the constructor takes a third argument. The two names
    // build the same class and differ only in which level hears the cue end.
    r.add("WatchCue", [](eng::Runtime& rt, const eng::Symbol& s) { return eng::ClipPtr(new WatchCue(rt, s, WatchCue::Tells::CurrentLevel)); });
    r.add("WatchCueInLevel", [](eng::Runtime& rt, const eng::Symbol& s) { return eng::ClipPtr(new WatchCue(rt, s, WatchCue::Tells::ParentLevel)); });
    r.add<StandingWatcher>("StandingWatcher");
    r.add<BusyWatcher>("BusyWatcher");
    r.add<SelfTurningWatcher>("SelfTurningWatcher");
    r.add<PhasePanel>("PhasePanel");
    r.add<Decoration>("Decoration");
    registerDistractionClips(r);
}

}  // namespace game
