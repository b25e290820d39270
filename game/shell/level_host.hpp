#pragma once
// What a level and its scene clips may ask of the main clip: the music and the mute state,
// whether the game is in the background, the kiss score and the total-time clock, the record,
// the game page's panels, and where a level leads when it ends. The levels include this and not
// the main clip itself, so this is all they touch there; the main clip's timers stay its own.
#include "engine/clip.hpp"

namespace game {

class LevelTemplate;
class MainClip;

class LevelHost {
public:
    explicit LevelHost(MainClip& main) : main_(main) {}

    // ---- sound and the application
    bool muted() const;
    void toggleMute(eng::Clip& muteSwitch);  // a press on a level's mute switch
    void stopSound();
    void startMusic();                       // the tune again from its start
    bool inBackground() const;               // deactivated: the countdown holds
    void offerFullscreenAdvert();            // between phases

    // ---- the kiss score and the total-time clock, which a level runs while a phase is played
    void addKissPoint();                     // a frame tick of kissing
    double kissScore() const;
    void addPlaySecond();                    // a second of the total-time clock that counts
    void holdTotalClock();                   // it holds until the level select shows again
    bool totalClockHeld() const;

    // ---- the record
    void savePhaseScore();                   // the kiss score and the time counts, kept at the next flush
    // Level `level` complete with `rating` (2 to 4; 0 keeps the rating it had): the next level
    // opens and the ratings are saved and flushed.
    void completeLevel(int level, int rating);

    // ---- the game page
    eng::Clip* levelContainer() const;       // where hearts and lips are added
    eng::Clip* timeUpBanner() const;
    eng::Clip* completePanel() const;
    eng::Clip* failedPanel() const;
    LevelTemplate* levelOnPage() const;      // null when there is none

    // ---- where a level leads
    void toTitle();
    void toLevelSelect();
    void startRewardScene();

private:
    MainClip& main_;
};

// The host of the main clip that `c` stands under, or null off the stage.
LevelHost* levelHostOf(const eng::Clip& c);

}  // namespace game
