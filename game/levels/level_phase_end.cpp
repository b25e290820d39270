// A phase won (the phase panel and the lips), the level complete, a phase failed and its replay.
#include "game/levels/level_template.hpp"
#include "game/shuffle/shuffle.hpp"
#include "game/shell/level_host.hpp"

namespace game {

// Runs from the timeout of 120 ms that kissTick sets when the meter is full, so the level and its
// host are checked again here before anything changes.
void LevelTemplate::phaseWon() {
    LevelHost* m = host();
    if (!active() || !m) return;
    phaseEnded();
    m->offerFullscreenAdvert();
    nextCue_ = 0;
    watcherLooking_ = false;
    // Raised before the test: if lastPhase() is 3, winning phase 2 gives 3 and brings the panel,
    // while winning phase 3 gives 4 and completes the level. From here on phase_ already names the
    // phase that the next button starts.
    phase_ += 1;
    if (phase_ > lastPhase()) return levelComplete();
    shield().visible = true;
    panelUp_ = true;
    panelShowsScore_ = true;
    parts_.panel->gotoAndStop(2);
    if (data_.extras) startLips();
    runtime().setTimeout(this, 2000, [this] { moveTo(*parts_.panel, data_.screen.panelShown.x, data_.screen.panelShown.y, 1); });
}

// Reading clears the flag, so each won phase gives true once and further calls give false until
// phaseWon sets it again.
bool LevelTemplate::takePanelScore() {
    const bool shows = panelShowsScore_;
    panelShowsScore_ = false;
    return shows;
}

// The old interval is cleared first, so a second start leaves one timer running and not two.
// onNextPhase stops it.
void LevelTemplate::startLips() {
    runtime().clearInterval(lipsTimer_);
    lipsTimer_ = runtime().setInterval(this, 500, [this] { addLips(); });
}

void LevelTemplate::addLips() {
    LevelHost* m = host();
    eng::Clip* container = m ? m->levelContainer() : nullptr;
    eng::Random* rnd = runtime().services().random;
    if (!container || !rnd) return;
    const auto& spots = data_.screen.lips;
    shuffle::shuffleRange(*rnd, 0, static_cast<int>(spots.size()) - 1, lipsSpots_);
    std::vector<eng::Ref<eng::Clip>> pair;
    int index = 1;
    for (const char* symbol : {"lips", "lips1"}) {
        eng::ClipPtr made = runtime().create(symbol);
        // Entries 1 and 2 of the shuffled list choose the spots; entry 0 is not used. The index
        // moves on before the check below, so "lips1" takes entry 2 even when "lips" could not be
        // created.
        const eng::Point& spot = spots[static_cast<std::size_t>(lipsSpots_[static_cast<std::size_t>(index++)])];
        if (!made) continue;
        made->x = spot.x;
        made->y = spot.y;
        made->visible = true;
        eng::Clip* lips = container->addChild(std::move(made));
        pulse(*lips);
        pair.emplace_back(lips);
    }
    // The delay equals the interval of startLips, so one pair goes about when the next comes. The
    // callback holds its own copy of the references and passes over lips that are gone by then.
    runtime().setTimeout(this, 500, [pair] {
        for (const auto& ref : pair)
            if (eng::Clip* lips = ref.get())
                if (eng::Clip* p = lips->parent()) p->removeChild(lips);
    });
}

// The button is disarmed before the phase starts, so a second press while the panel moves out
// cannot start it twice. Lives and display are put back first, because the phase start brings the
// display in from its parked place. meterSum_ and livesLost_ need no reset here: kissTick cleared
// them when the meter filled.
void LevelTemplate::onNextPhase(eng::PointerEvent&) {
    runtime().clearInterval(lipsTimer_);
    lipsTimer_ = 0;
    extraLifeHeld_ = false;
    restoreLives();
    parkHud();
    parts_.meterBar->gotoAndStop(1);
    parts_.panelNext->pointerLook = false;
    parts_.panelNext->off(eng::PointerKind::Press, this, &LevelTemplate::onNextPhase);
    replayPhase();
    moveTo(*parts_.panel, data_.screen.panelHidden.x, data_.screen.panelHidden.y, 1);
}

// Shared by the next button and the try button. It leaves phase_ alone: after a win phaseWon has
// already raised it, after a failure it still names the lost phase.
void LevelTemplate::replayPhase() {
    // A phase always starts unpaused, with the music as the mute switch says.
    if (paused_) resume();
    gotoAndStop("try");
    startPhase();
}

void LevelTemplate::levelComplete() {
    LevelHost* m = host();
    if (!m) return;
    const double s = secondsLeft_;
    int rating = 0;  // below the first threshold the rating stays as it was
    // Each later test overrides the one before, which works because the table refuses thresholds
    // that go down. With thresholds 10, 20 and 30 and 25 seconds left, the first two tests pass
    // and the rating is 3.
    if (s >= data_.thresholds[0]) rating = 2;
    if (s >= data_.thresholds[1]) rating = 3;
    if (s >= data_.thresholds[2]) rating = 4;
    // The seconds left are spent on the rating.
    secondsLeft_ = 0;
    shield().visible = true;
    panelUp_ = true;
    stopTotalClock();
    m->holdTotalClock();
    stopPhaseActivity();
    m->completeLevel(data_.number, rating);
    afterRecordWritten();
    const eng::Point& in = data_.screen.completePanelShown;
    if (eng::Clip* panel = m->completePanel()) moveTo(*panel, in.x, in.y, 0.5);
    // Set whether or not the host has a complete panel, so the level goes on to its end without
    // one.
    runtime().setTimeout(this, 3000, [this] { completePanelAway(); });
}

void LevelTemplate::completePanelAway() {
    LevelHost* m = host();
    if (!active() || !m) return;
    stopTotalClock();
    m->holdTotalClock();
    const eng::Point& out = data_.screen.completePanelHidden;
    if (eng::Clip* panel = m->completePanel()) moveTo(*panel, out.x, out.y, 0.5, [this] { coupleLeaves(); });
    else coupleLeaves();
}

// Two endings: to the level select at once, or the couple drops to y 1200 within a second and
// levelEnded follows.
void LevelTemplate::coupleLeaves() {
    if (!active()) return;
    panelUp_ = false;
    showShield(false);
    if (data_.endOnLevelSelect) {
        if (LevelHost* m = host()) m->toLevelSelect();
        return;
    }
    // A yes to the home dialog during the drop leaves the level: its end then starts nothing.
    runtime().tween(couple(), {.seconds = 1,
                               .to = {{eng::Prop::Y, 1200}},
                               .onComplete = [this] { if (active()) levelEnded(); },
                               .caller = this});
}

void LevelTemplate::showFailedPanel() {
    LevelHost* m = host();
    if (!active() || !m) return;
    shield().visible = true;
    watcherLooking_ = false;
    // With the home dialog open the panel is only noted as due, and the shield stays up. A later
    // call with the dialog closed clears the note and brings the panel in.
    failedPanelWaiting_ = homeOpen_;
    if (failedPanelWaiting_) return;
    panelUp_ = true;
    eng::Clip* panel = m->failedPanel();
    if (!panel) return;
    moveTo(*panel, data_.screen.failedPanelShown.x, data_.screen.failedPanelShown.y, 1);
    if (eng::Clip* btn = panel->getChildByName("try_btn")) {
        btn->pointerLook = true;
        btn->on(eng::PointerKind::Press, this, &LevelTemplate::onTryAgain);
    }
}

void LevelTemplate::onTryAgain(eng::PointerEvent&) {
    LevelHost* m = host();
    extraLifeHeld_ = false;
    restoreLives();
    parkHud();
    showShield(false);
    meterSum_ = 0;
    livesLost_ = 0;
    // Without this caught() would not set off the failed panel again, since it does so only while
    // phaseLost_ is false. meterSum_ is cleared along with the bar because kissTick works out the
    // bar's frame from the sum.
    phaseLost_ = false;
    stopPhaseActivity();
    parts_.meterBar->gotoAndStop(1);
    eng::Clip* panel = m ? m->failedPanel() : nullptr;
    if (eng::Clip* btn = panel ? panel->getChildByName("try_btn") : nullptr) {
        btn->pointerLook = false;
        btn->off(eng::PointerKind::Press, this, &LevelTemplate::onTryAgain);
    }
    replayPhase();
    if (panel) moveTo(*panel, data_.screen.failedPanelHidden.x, data_.screen.failedPanelHidden.y, 1);
}

}  // namespace game
