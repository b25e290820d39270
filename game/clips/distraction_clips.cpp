/*
 * Plays the distractions by frame scripts: a script on a chosen frame stops the clip, raises the
 * shield, poses the couple or asks the level to send the distraction away, and timers carry the
 * steps that come later. No clip here keeps a pointer to its level. Each script or timer looks the
 * level up at the moment it acts, and does nothing to it when none is found.
 */
#include "game/clips/distraction_clips.hpp"

#include "game/levels/level_template.hpp"

namespace game {

namespace {
// Rest after a while; the delay belongs to the clip, so it ends with the level.
void restAfter(eng::Clip& c, double ms, bool hideShieldToo) {
    eng::Ref<eng::Clip> ref(&c);
    c.runtime().setTimeout(&c, ms, [ref, hideShieldToo] {
        eng::Clip* clip = ref.get();
        if (!clip) return;
        if (hideShieldToo)
            if (LevelTemplate* l = currentLevelOf(*clip)) l->showShield(false);
        // Looked up again instead of reusing the level above, since this step runs with or without
        // hiding the shield. A clip outside the current level stays on the frame it has.
        if (currentLevelOf(*clip)) clip->gotoAndStop(1);
    });
}
}  // namespace

FlyingGull::FlyingGull(eng::Runtime& rt, const eng::Symbol& s) : SceneClip(rt, s) {
    addFrameScript(1, [this] { stop(); });
    addFrameScript(56, [this] { showShield(true); });
    addFrameScript(59, [this] { stop(); });
    addFrameScript(87, [this] {
        stop();
        restAfter(*this, 3000, false);
    });
}

GullArrival::GullArrival(eng::Runtime& rt, const eng::Symbol& s) : SceneClip(rt, s) {
    addFrameScript(8, [this] {
        stop();
        clearHearts();
        setCouple(4);
        showShield(true);
        // The delay is the distraction's: a tap that sends it to rest does not cancel it.
        eng::Clip* owner = parent() ? parent() : this;
        // The timer belongs to the parent and can fire after this clip is gone, so it captures a
        // reference to the owner and not `this`.
        eng::Ref<eng::Clip> ref(owner);
        runtime().setTimeout(owner, 300, [ref] {
            if (eng::Clip* c = ref.get())
                if (LevelTemplate* l = currentLevelOf(*c)) l->sendDistractionAway();
        });
    });
}

WatchingPelican::WatchingPelican(eng::Runtime& rt, const eng::Symbol& s) : SceneClip(rt, s) {
    addFrameScript(1, [this] { stop(); });
    addFrameScript(2, [this] {
        stop();
        runtime().setTimeout(this, 3000, [this] { spotCouple(); });
    });
    addFrameScript(3, [this] {
        stop();
        showShield(true);
        runtime().setTimeout(this, 6000, [this] {
            showShield(false);
            if (LevelTemplate* l = level()) l->sendDistractionAway();
        });
    });
}

void WatchingPelican::spotCouple() {
    // The 3000 ms timer still fires when the clip has left frame 2 in the meantime; this test then
    // makes it do nothing.
    if (currentFrame() != 2) return;
    LevelTemplate* l = level();
    if (!l) return;
    showShield(true);
    l->coupleSpotted();
    setCouple(3);
    clearHearts();
    // Comes last because the script of frame 3 starts the 6000 ms wait: an undisturbed visit is
    // sent away 9000 ms after frame 2.
    gotoAndStop(3);
}

FlyingBall::FlyingBall(eng::Runtime& rt, const eng::Symbol& s) : SceneClip(rt, s) {
    addFrameScript(1, [this] { stop(); });
    addFrameScript(62, [this] { showShield(true); });
    addFrameScript(68, [this] {
        stop();
        setCouple(5);
        showShield(true);
        if (LevelTemplate* l = level()) l->sendDistractionAway();
    });
    addFrameScript(90, [this] {
        stop();
        restAfter(*this, 3000, false);
    });
}

FlyingFrisbee::FlyingFrisbee(eng::Runtime& rt, const eng::Symbol& s) : SceneClip(rt, s) {
    addFrameScript(1, [this] { stop(); });
    addFrameScript(81, [this] { showShield(true); });
    addFrameScript(84, [this] {
        stop();
        setCouple(3);
        showShield(true);
        if (LevelTemplate* l = level()) l->sendDistractionAway();
    });
    addFrameScript(119, [this] {
        stop();
        // The shield has been up since frame 81, so this rest must lower it; the other callers of
        // restAfter leave it as it is.
        restAfter(*this, 0, true);
    });
}

void registerDistractionClips(eng::Registry& r) {
    r.add<FlyingGull>("FlyingGull");
    r.add<GullArrival>("GullArrival");
    r.add<WatchingPelican>("WatchingPelican");
    r.add<FlyingBall>("FlyingBall");
    r.add<FlyingFrisbee>("FlyingFrisbee");
}

}  // namespace game
