#pragma once
// The level template: the kiss-and-watchers gameplay every level class follows. A level class
// only hands its LevelData to this class; later levels change behaviour through the virtual
// steps below, each the one place where a level may play differently. The children it drives
// are found once, when it is built (level_parts.hpp); the main clip is reached through its
// LevelHost only.
#include <functional>
#include <string>
#include <vector>

#include "engine/runtime.hpp"
#include "game/levels/level_data.hpp"
#include "game/levels/level_parts.hpp"

namespace game {

class LevelHost;

class LevelTemplate : public eng::Clip {
public:
    LevelTemplate(eng::Runtime& rt, const eng::Symbol& symbol, LevelData data);

    const LevelData& data() const { return data_; }

    // ---- what scene clips and the main clip call
    void cueEnded();                                 // a watch cue has played to its end
    void sendDistractionAway();                      // the distraction reached the couple, or its spotting ended
    void onNextPhase(eng::PointerEvent& e);          // the phase panel's next button
    void onTryAgain(eng::PointerEvent& e);           // the level-failed panel's try button
    void onDistractionTapped(eng::PointerEvent& e);  // a tap on the armed distraction
    void onHome(eng::PointerEvent& e);               // the home button: its dialog comes in
    virtual void onHomeYes(eng::PointerEvent& e);    // leave the level for the title
    void onHomeNo(eng::PointerEvent& e);             // back to the level
    void onPause(eng::PointerEvent& e);              // the pause button and the overlay's resume button
    void onMutePressed(eng::PointerEvent& e);        // the level's mute switch
    void onCouplePressed(eng::PointerEvent& e);
    void onReleased(eng::PointerEvent& e);           // a release anywhere on the stage
    virtual void onWatcherTapped(eng::PointerEvent& e);  // a tap on an armed watcher
    void onExtraLifeTapped(eng::PointerEvent& e);    // a tap on the offered extra life
    void startLips();                                // a won phase: lips every 500 ms until next
    void addLips();
    // The watcher reset: all four watchers idle and stopped, the watch cue stopped on its frame 1
    // where it stands, the cue interval cleared. Hits stay armed.
    virtual void resetWatchers();
    void stopTotalClock();
    void stopHearts();
    // Shows or hides the input shield. While the home dialog is open it stays up, whoever asks it
    // down: play under the dialog must wait for its answer.
    void showShield(bool shown);
    bool homeDialogOpen() const { return homeOpen_; }

    // The children it drives. Their clips live as long as the level; only the extra life, the
    // distraction, the phone and the walkers' cues and exits may be null, where a level has none.
    const LevelParts& parts() const { return parts_; }
    eng::Clip& couple() const { return *parts_.couple; }
    eng::Clip& shield() const { return *parts_.shield; }
    eng::Clip* distraction() const { return parts_.distraction; }
    // Watcher w (1 to 4), or null for any other number.
    eng::Clip* watcher(int w) const { return w >= 1 && w <= 4 ? parts_.watchers[static_cast<std::size_t>(w - 1)] : nullptr; }
    eng::Clip* hit(int w) const { return w >= 1 && w <= 4 ? parts_.hits[static_cast<std::size_t>(w - 1)] : nullptr; }

    // False when its layout lacks a child it needs (told when it was made; such a level is
    // never put on the stage, see makeLevel), and once the home dialog's yes has been pressed:
    // the level is on its way out and every step still due (chain, banner, distraction, cue
    // ends) must leave it alone.
    bool active() const { return whole_ && !left_; }
    bool whole() const { return whole_; }
    // The row of the phase being played; null once the last phase is won.
    const PhaseRow* phaseRow() const;
    int lastPhase() const { return data_.phaseCount(); }

    // ---- its state, read-only: only the level's own steps change it (the fields below)
    int phase() const { return phase_; }
    const std::vector<int>& cueOrder() const { return cueOrder_; }
    int nextCue() const { return nextCue_; }
    int lastTurned() const { return lastTurned_; }
    bool watcherLooking() const { return watcherLooking_; }
    double meterSum() const { return meterSum_; }
    int livesLost() const { return livesLost_; }
    bool extraLifeHeld() const { return extraLifeHeld_; }
    bool phaseLost() const { return phaseLost_; }
    bool paused() const { return paused_; }
    double secondsLeft() const { return secondsLeft_; }
    int countdownTimer() const { return countdownTimer_; }
    int cueTimer() const { return cueTimer_; }
    int heartTimer() const { return heartTimer_; }
    int totalClockTimer() const { return totalClockTimer_; }
    bool started() const { return started_; }
    bool panelShowsScore() const { return panelShowsScore_; }
    // The phase panel's frame 1: true once after a won phase, when it is to show the score and save it.
    bool takePanelScore();
    // The catching distraction has spotted the couple: a catch like a watcher's look.
    void coupleSpotted() { watcherLooking_ = true; }

protected:
    // For the steps of later levels.
    void setWatcherLooking(bool looking) { watcherLooking_ = looking; }
    void setLastTurned(int w) { lastTurned_ = w; }
    void scheduleCue(double ms);              // the cue interval, started afresh with period ms

    // Seams where later levels differ; each default is the template's step.
    virtual void startCue(int w);             // the cue interval's tick found watcher w next
    virtual bool watcherTurns(int w) const;   // a cue's end turns watcher w only while he is idle
    virtual double nextCueDelayMs(const PhaseRow& r);  // the wait a tap on a watcher starts
    virtual bool clockCounts() const;         // a total-time clock tick adds a second
    virtual void phaseEnded();                // a phase was won or its time ran out
    virtual void levelEnded();                // the couple has dropped out: the reward scene
    virtual void beforePhaseStart() {}        // start of startPhase, before its cue order is drawn
    virtual void afterPhaseStart() {}         // end of startPhase
    virtual void cueEnding(int) {}            // a cue's end found watcher w, before the turn test
    virtual int lookingFrame(int) const { return 2; }  // where a turned watcher stops; 0 leaves his frame
    virtual void turnBack(eng::Clip& watcher, int w);  // a tap turns the last turned watcher back
    virtual void beforeLivesIn();             // the kiss meter is in; the lives come next
    virtual void afterRecordWritten() {}      // level complete has written the record

    LevelHost* host() const;                  // null off the stage
    void cueTick();                           // the cue interval's tick
    void disarm(eng::Clip& hit);              // a watcher's tap target no longer answers

private:
    void frame1Script();
    void tryFrameScript();
    void startPhase();
    void bringMeterIn();
    void bringLivesIn();
    void bringButtonsIn();
    void bringCoupleIn();
    void startCues();
    void kissTick();
    void addHeart();
    void caught();
    void pulseExtraLife();
    void countdownTick();
    void totalClockTick();
    void timeUpShown();
    void timeUpAway();
    void phaseWon();
    void levelComplete();
    void completePanelAway();
    void coupleLeaves();
    void showFailedPanel();
    void toTitle();
    void togglePause();
    void resume();
    void stopPhaseActivity();
    void startCountdown();
    void startHearts();
    void distractionTick();
    void disarmDistraction();
    void parkHud();
    void restoreLives();
    void replayPhase();                       // from the frame labelled "try", unpaused
    void pulse(eng::Clip& c);
    void raiseExtraLife(eng::Clip& extra);
    void moveTo(eng::Clip& c, double x, double y, double seconds, std::function<void()> done = {});
    void moveTo(HudPart& part, std::function<void()> done = {});  // to where it stands in play
    bool kissStartFrame(int f) const;

    LevelData data_;
    LevelParts parts_;
    int phase_ = 1;                  // the phase being played; the level is complete past the last
    std::vector<int> cueOrder_;      // the watchers in the order the phase cues them
    int nextCue_ = 0;                // the place in cueOrder_ of the next watcher to cue
    int lastTurned_ = 0;             // the watcher who turned last
    bool watcherLooking_ = false;    // a watcher is looking at the couple
    double meterSum_ = 0;            // the kiss meter's running sum (frames, not rounded)
    int livesLost_ = 0;              // lives lost in this phase
    bool extraLifeHeld_ = false;     // the extra life was taken and stands in for the next lost life
    bool phaseLost_ = false;         // the phase is ending as failed
    bool paused_ = false;
    double secondsLeft_ = 0;         // the phase's countdown
    int countdownTimer_ = 0;         // the countdown's interval
    int cueTimer_ = 0;               // the cue interval (also times the next-cue delay)
    int heartTimer_ = 0;             // a heart every 400 ms of kissing
    int lipsTimer_ = 0;              // lips every 500 ms after a won phase
    int totalClockTimer_ = 0;        // the total-time clock, a tick a second while the phase is played
    bool started_ = false;           // the first phase has been started
    bool panelShowsScore_ = false;   // the phase panel's next frame 1 shows the score and saves it
    eng::GlowFilter extraLifeGlow_;  // put on the offered extra life
    std::vector<int> lipsSpots_;     // the last shuffle of the lips' spots
    bool whole_ = false;                 // every child it needs is in its layout
    bool left_ = false;
    bool homeStoppedCountdown_ = false;  // the open home dialog's press stopped a running countdown
    bool homeOpen_ = false;              // from the home button's press until the dialog's answer
    bool panelUp_ = false;               // a phase, failed or complete panel stands over the level
    // The failed panel was due while the home dialog was open: it would have covered the dialog's
    // buttons, so it comes in when the dialog is answered no.
    bool failedPanelWaiting_ = false;
};

// The current level of the clip's main clip when the clip stands inside it and it is still
// being played; null otherwise (a scene clip of a level that was left reaches nothing).
LevelTemplate* currentLevelOf(const eng::Clip& c);

}  // namespace game
