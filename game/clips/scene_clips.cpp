#include "game/clips/scene_clips.hpp"

#include <cmath>

#include "engine/text_field.hpp"
#include "game/clips/distraction_clips.hpp"
#include "game/levels/level_template.hpp"
#include "game/shell/main.hpp"

namespace game {

LevelTemplate* SceneClip::level() const { return currentLevelOf(*this); }

LevelTemplate* SceneClip::parentLevel() const {
    auto* l = dynamic_cast<LevelTemplate*>(parent());
    return l && l->active() ? l : nullptr;
}

void SceneClip::showShield(bool shown) const {
    if (LevelTemplate* l = level()) l->showShield(shown);
}

void SceneClip::setCouple(int frame) const {
    if (LevelTemplate* l = level())
        if (eng::Clip* c = l->char_mc()) c->gotoAndStop(frame);
}

void SceneClip::clearHearts() const {
    if (LevelTemplate* l = level()) {
        runtime().clearInterval(l->cid);
        l->cid = 0;
    }
}

WatchCue::WatchCue(eng::Runtime& rt, const eng::Symbol& s, int endFrame, bool throughParent) : SceneClip(rt, s) {
    addFrameScript(1, [this] { stop(); });
    addFrameScript(endFrame, [this, throughParent] {
        stop();
        if (LevelTemplate* l = throughParent ? parentLevel() : level()) l->indicatorFun();
    });
}

StandingWatcher::StandingWatcher(eng::Runtime& rt, const eng::Symbol& s, int lastFrame) : SceneClip(rt, s) {
    addFrameScript(1, [this] { stop(); });
    addFrameScript(2, [this] { stop(); });
    addFrameScript(lastFrame, [this] {
        stop();
        gotoAndStop(1);
    });
}

BusyWatcher::BusyWatcher(eng::Runtime& rt, const eng::Symbol& s) : SceneClip(rt, s) {
    addFrameScript(1, [this] { stop(); });
}

SelfTurningWatcher::SelfTurningWatcher(eng::Runtime& rt, const eng::Symbol& s, int endFrame) : SceneClip(rt, s) {
    addFrameScript(1, [this] { stop(); });
    addFrameScript(endFrame, [this] {
        stop();
        if (LevelTemplate* l = parentLevel()) l->indicatorFun();
    });
}

PhasePanel::PhasePanel(eng::Runtime& rt, const eng::Symbol& s) : SceneClip(rt, s) {
    addFrameScript(1, [this] { frame1(); });
    addFrameScript(2, [this] { gotoAndStop(1); });
}

void PhasePanel::frame1() {
    stop();
    LevelTemplate* l = level();
    main* m = rootAs<main>();
    if (!l || !m) return;
    if (l->panvar) {
        l->panvar = false;
        runtime().clearInterval(m->tid);
        m->tid = 0;
        if (l->lev_var == 1) {
            // The seconds left are added to the number shown, not to the score kept.
            if (eng::TextField* t = textField("score_txt"))
                t->setText(std::to_string(static_cast<long long>(std::lround(m->levelScore + l->timerCnt))));
            m->incFun();
        }
    }
    if (eng::Clip* next = getChildByName("next_btn")) {
        next->pointerLook = true;
        next->on(eng::PointerKind::Press, l, &LevelTemplate::nextfun);
    }
}

void registerSceneClips(eng::Registry& r) {
    auto cue = [&r](const char* name, int end, bool throughParent) {
        r.add(name, [end, throughParent](eng::Runtime& rt, const eng::Symbol& s) {
            return eng::ClipPtr(new WatchCue(rt, s, end, throughParent));
        });
    };
    cue("dtfuytgoulk_2072", 42, false);
    cue("sdv520_239", 28, true);
    cue("sdv520_470", 28, false);

    auto standing = [&r](const char* name, int last) {
        r.add(name, [last](eng::Runtime& rt, const eng::Symbol& s) { return eng::ClipPtr(new StandingWatcher(rt, s, last)); });
    };
    standing("e4344_553", 12);
    standing("ttkt66t_540", 11);
    r.add<BusyWatcher>("eereyerydasfdasfdasfascopy12_563");
    auto selfTurning = [&r](const char* name, int end) {
        r.add(name, [end](eng::Runtime& rt, const eng::Symbol& s) { return eng::ClipPtr(new SelfTurningWatcher(rt, s, end)); });
    };
    selfTurning("vmcvnmxcv_810", 28);
    selfTurning("vxcmnvmxvn_811", 29);

    r.add<PhasePanel>("aszfdj_134");
    r.add<Decoration>("Decoration");
    registerDistractionClips(r);
}

}  // namespace game
