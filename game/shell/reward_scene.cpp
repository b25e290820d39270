// The reward scene after levels 1 to 30: it slides over the game page, dims it and shows one or
// two characters whose bubbles say a shuffled text, until its next button leads to the level select.
#include "game/shuffle/shuffle.hpp"
#include "engine/log.hpp"
#include "main.hpp"

namespace game {

namespace {

void showClip(eng::Clip* c, bool on) {
    if (c) c->visible = on;
}
void frameOf(eng::Clip* c, int frame) {
    if (c) c->gotoAndStop(frame);
}
int frameIn(const eng::Clip* c) { return c ? c->currentFrame() : 0; }

constexpr int kRatePlea = 4;  // the speech text's frame asking to rate the game

}  // namespace

// The characters wait on frame 1 and the bubbles stay hidden while the scene comes in.
void MainClip::rewardFrame(int frame) {
    eng::Clip* scene = rewardScene();
    if (!scene) return;
    frameOf(scene->getChildByName("char_mc"), 1);
    showClip(scene->getChildByName("d1"), false);
    if (frame == 3) {
        frameOf(scene->getChildByName("char_mc1"), 1);
        showClip(scene->getChildByName("d2"), false);
    }
}

void MainClip::startRewardScene() {
    eng::Clip* scene = rewardScene();
    if (!scene) {
        eng::logWarning("reward scene", "there is none on this screen");
        return;
    }
    // Frames 2, 3, 1, 3, 2, 3, ... across the run.
    int frame;
    if (!pairFormNext_) {
        pairFormNext_ = true;
        if (!lastSingleWasForm2_) {
            lastSingleWasForm2_ = true;
            frame = 2;
        } else {
            lastSingleWasForm2_ = false;
            frame = 1;
        }
    } else {
        pairFormNext_ = false;
        frame = 3;
    }
    scene->gotoAndStop(frame);
    showClip(scene->getChildByName("nextbtn"), false);
    showClip(scene->getChildByName("rate_mc"), false);
    if (eng::Clip* black = scene->getChildByName("black")) black->alpha = 0;
    if (levelToPlay_ == 30) {
        // Level 30 always ends on the two-character form.
        runtime().setTimeout(scene, 10, [this] {
            if (eng::Clip* s = rewardScene()) {
                s->gotoAndStop(3);
                rewardFrame(3);
            }
        });
    }
    rewardFrame(scene->currentFrame());
    runtime().tween(*scene, {.seconds = 1, .to = {{eng::Prop::X, 0}, {eng::Prop::Y, 0}}, .onComplete = [this] { dimGamePage(); }, .caller = this});
}

void MainClip::dimGamePage() {
    eng::Clip* scene = rewardScene();
    eng::Clip* black = scene ? scene->getChildByName("black") : nullptr;
    if (!black) {
        showRewardBubbles();
        return;
    }
    runtime().tween(*black, {.seconds = 1, .to = {{eng::Prop::Alpha, 0.58}}, .onComplete = [this] { showRewardBubbles(); }, .caller = this});
}

void MainClip::showRewardBubbles() {
    eng::Clip* scene = rewardScene();
    if (!scene) return;
    if (eng::Random* r = random()) shuffle::shuffleList(*r, rewardTextOrder_);
    if (rewardTextOrder_.size() < 2) rewardTextOrder_ = {1, 2, 3, 4};  // never short of texts
    eng::Clip* rateHint = scene->getChildByName("rate_mc");
    if (scene->currentFrame() == 3) {
        eng::Clip* t1 = scene->find("d1.d");
        eng::Clip* t2 = scene->find("d2.d");
        frameOf(t1, rewardTextOrder_[1]);
        frameOf(t2, rewardTextOrder_[0]);
        frameOf(scene->getChildByName("char_mc"), 2);
        frameOf(scene->getChildByName("char_mc1"), 2);
        showClip(scene->getChildByName("d1"), true);
        showClip(scene->getChildByName("d2"), true);
        if (frameIn(t1) == kRatePlea || frameIn(t2) == kRatePlea) showClip(rateHint, true);
        if (levelToPlay_ == 30) {
            // Level 30 always says it is happy and asks to be rated.
            runtime().setTimeout(scene, 10, [this] {
                eng::Clip* s = rewardScene();
                if (!s) return;
                frameOf(s->find("d1.d"), 1);
                frameOf(s->find("d2.d"), kRatePlea);
                showClip(s->getChildByName("rate_mc"), true);
            });
        }
    } else {
        eng::Clip* t1 = scene->find("d1.d");
        frameOf(scene->getChildByName("char_mc"), 2);
        frameOf(t1, rewardTextOrder_[0]);
        showClip(scene->getChildByName("d1"), true);
        if (frameIn(t1) == kRatePlea) showClip(rateHint, true);
    }
    if (eng::Clip* next = scene->getChildByName("nextbtn")) {
        next->visible = true;
        next->pointerLook = true;
        next->on(eng::PointerKind::Press, this, &MainClip::onRewardNext);
    }
}

void MainClip::onRewardNext(eng::PointerEvent& e) {
    if (e.currentTarget) e.currentTarget->off(eng::PointerKind::Press, this, &MainClip::onRewardNext);
    gotoAndStop("select_page");
}

}  // namespace game
