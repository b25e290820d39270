#pragma once
// Levels 31 and 33: watchers who walk across the scene. A walker's turn sends him in from beyond
// one edge; after a walk delay the cue over his head plays, and where it ends he stops and looks.
// Tapped, he walks on, and only when he has left at the exit mark on the far side is the next
// cue scheduled. The level table says how each watcher goes (in level 31 the first one stands and
// has the level's watch cue) and the unit of the next-cue delay (half-seconds in level 33).
#include <vector>

#include "game/levels/level_template.hpp"

namespace game {

class WalkingLevel : public LevelTemplate {
public:
    using LevelTemplate::LevelTemplate;

    void onWatcherTapped(eng::PointerEvent& e) override;
    void onHomeYes(eng::PointerEvent& e) override;
    // The watcher reset begins by stopping the walker where he is and dropping his walk delay.
    void resetWatchers() override;
    void scheduleNextCue();  // the next-cue delay, from a walker's exit or the standing watcher's tap

    // ---- state
    eng::Ref<eng::Clip> cuedWalker;   // the walker cued last
    bool walkingRight = false;        // his direction
    bool walkerGone = true;           // he has left at his exit mark
    int walkDelayTimer = 0;           // from his entry to the start of his own cue
    std::vector<double> walkDelays{0, 5000, 6000, 7000, 8000};  // walk delays by index 1 to 4
    std::vector<int> walkDelayOrder;  // 1 to 4 shuffled; the first picks the next walk delay

    static constexpr double kWalkStep = 5;      // units per frame tick
    static constexpr double kEnterLeftX = -300; // where a walker moving right comes in
    static constexpr double kEnterRightX = 1500;

protected:
    void startCue(int w) override;
    void cueEnding(int w) override;
    bool watcherTurns(int w) const override;
    void beforePhaseStart() override;

private:
    void playWalkerCue();
    void walkStep();
    void startWalk();
    void stopWalk();
    WalkWay way(int w) const { return data().walks[static_cast<std::size_t>(w - 1)]; }
};

}  // namespace game
