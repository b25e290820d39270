#pragma once
// The level template: the kiss-and-watchers gameplay every level class follows. A level class
// only hands its LevelData to this class; later levels change behaviour through the virtual
// steps below, each the one place where a level may play differently.
#include <string>
#include <vector>

#include "engine/runtime.hpp"
#include "game/levels/level_data.hpp"

namespace game {

class main;

class LevelTemplate : public eng::Clip {
public:
    LevelTemplate(eng::Runtime& rt, const eng::Symbol& symbol, LevelData data);

    const LevelData& data() const { return data_; }

    // ---- members that scene clips and the main clip use
    void indicatorFun();                      // end of a watch cue
    void charfunction();                      // the distraction reached the couple / its caught stage ended
    void nextfun(eng::PointerEvent& e);       // the phase panel's next button
    void nextfun1(eng::PointerEvent& e);      // the level-failed panel's try button
    void birdFun(eng::PointerEvent& e);       // a tap on the armed distraction
    void homefun(eng::PointerEvent& e);
    virtual void yesfun(eng::PointerEvent& e);
    void nofun(eng::PointerEvent& e);
    void pauseEnableFun(eng::PointerEvent& e);
    void charFun(eng::PointerEvent& e);       // press on the couple
    void charRelFun(eng::PointerEvent& e);    // release anywhere
    virtual void charInFun3(eng::PointerEvent& e);  // tap on an armed watcher
    void exlifefun(eng::PointerEvent& e);     // tap on the offered extra life
    void lipFun();
    void add_lip();
    // The watcher reset: all four watchers idle and stopped, the watch cue stopped on its frame 1
    // where it stands, the cue interval cleared. Hits stay armed.
    virtual void resetchar();

    eng::Clip* char_mc() const { return getChildByName("char_mc"); }
    eng::Clip* action_mc() const { return getChildByName("action_mc"); }
    // Shows or hides the input shield. While the home dialog is open it stays up, whoever asks it
    // down: play under the dialog must wait for its answer.
    void showShield(bool shown);
    bool homeDialogOpen() const { return homeOpen_; }
    eng::Clip* bird_mc() const { return getChildByName("bird_mc"); }
    eng::Clip* man(int w) const { return getChildByName("man" + std::to_string(w)); }

    // False once the home dialog's yes has been pressed: the level is on its way out and every
    // step still due (chain, banner, distraction, cue ends) must leave it alone.
    bool active() const { return !left_; }
    // The row of the phase being played; null once the last phase is won.
    const PhaseRow* row() const;
    int lastPhase() const { return data_.phaseCount(); }

    // ---- state (names as the game's documents use them)
    int levels = 1;               // the phase being played
    int level_inc = 1;            // the level is complete when it reaches the phase count + 1
    std::vector<int> genArray;    // the cue order of the phase
    int ranCnt = 0;               // position in the cue order of the next watcher to cue
    int valustor = 0;             // the watcher who turned last
    bool caughtVar = false;       // the watch state: a watcher is looking
    double loaderFrame = 0;       // running sum of the kiss meter
    int lifeCnt = 0;              // lives lost in this phase
    int exb = 1;                  // 2 while the extra life is armed
    bool endVar = false;          // the phase is ending as failed
    bool pauseVar = false;        // the level is paused
    double timerCnt = 0;          // seconds left in the phase
    int timeId = 0;               // countdown interval
    int setId3 = 0;               // cue interval (also times the next-cue delay)
    int cid = 0;                  // heart interval
    int cid1 = 0;                 // lips interval
    bool initVar = false;         // the first phase has been started
    bool panvar = false;          // phase panel handshake: show the score
    int lev_var = 1;              // phase panel handshake, never changed
    eng::GlowFilter glow;         // put on the offered extra life
    std::vector<int> Arr1;        // last shuffle of the lips spots

protected:
    // Seams where later levels differ; each default is the template's step.
    virtual void startCue(int w);             // the cue interval's tick found watcher w next
    virtual bool watcherTurns(int w) const;   // a cue's end turns watcher w only while he is idle
    virtual double nextCueDelayMs(const PhaseRow& r);  // the wait a tap on a watcher starts
    virtual bool clockCounts() const;         // a total-time clock tick adds a second
    virtual void phaseEnded();                // a phase was won or its time ran out
    virtual void levelEnded();                // the couple has dropped out: the reward scene
    virtual void afterPhaseStart() {}         // end of initfun
    virtual void cueEnding(int) {}            // a cue's end found watcher w, before the turn test
    virtual int lookingFrame(int) const { return 2; }  // where a turned watcher stops; 0 leaves his frame
    virtual void turnBack(eng::Clip& watcher, int w);  // a tap turns the last turned watcher back
    virtual void beforeLivesIn();             // the kiss meter is in; the lives come next
    virtual void afterRecordWritten() {}      // level complete has written the record

    main* mainClip() const;
    void manRanFun();                         // the cue interval's tick

private:
    void frame1Script();
    void tryFrameScript();
    void initfun();
    void tweenobjfun();
    void twn1();
    void twn2();
    void twn4();
    void twn5();
    void loaderFun();
    void add_heart();
    void catchStep();
    void yoFun();
    void timerFun();
    void timerfunc();
    void refun();
    void resetTime();
    void levelUpFun();
    void levelComplete();
    void caltolevel();
    void recal();
    void endFun();
    void nextfunc();
    void pauseFunction();
    void resume();
    void clearListener();
    void startCountdown();
    void startHearts();
    void distractionTick();
    void disarmBird();
    void parkHud();
    void livesBack();
    void pulse(eng::Clip& c);
    void raiseExtraLife(eng::Clip& extra);
    void moveTo(eng::Clip& c, double x, double y, double seconds, std::function<void()> done = {});
    bool kissStartFrame(int f) const;

    LevelData data_;
    bool left_ = false;
    bool homeStoppedCountdown_ = false;  // the open home dialog's press stopped a running countdown
    bool homeOpen_ = false;              // from the home button's press until the dialog's answer
};

// The current level of the clip's main clip when the clip stands inside it and it is still
// being played; null otherwise (a scene clip of a level that was left reaches nothing).
LevelTemplate* currentLevelOf(const eng::Clip& c);

}  // namespace game
