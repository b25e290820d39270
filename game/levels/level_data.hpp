#pragma once
// What one level is, as data: its phase table, frames, spots, thresholds and distraction. The
// template reads nothing else that differs between levels.
#include <array>
#include <vector>

#include "engine/geometry.hpp"

namespace game {

// One phase of a level.
struct PhaseRow {
    int ManCnt = 1;          // watchers 1 to ManCnt take part
    double maxTime = 0;      // spread of the next-cue delay, seconds
    double charCnt = 0;      // base of the next-cue delay, seconds
    double loadInc = 0;      // kiss meter frames per frame tick of kissing
    double levelTime = 60;   // the phase's countdown, seconds
};

enum class DistractionKind {
    None,
    Flying,    // flies to the couple from frame 3 and off again from its fly-off frame
    Catching,  // waits on frame 2 and spots the couple if it is not tapped away
};

struct LevelData {
    int number = 1;                       // the rating slot written at the end
    int tryFrame = 4;                     // the frame labelled "try"
    std::vector<PhaseRow> phases;         // phase k is phases[k - 1]; their count is the level's form
    eng::Point coupleSpot;                // where the couple moves in at each phase start
    eng::Point heartSpot;                 // where hearts are made in the level container
    double heartRise = 300;               // the y the hearts rise to
    std::array<eng::Point, 4> cueSpots{}; // the watch cue's spot for watchers 1 to 4
    std::array<double, 3> thresholds{1, 5, 10};  // seconds left for the ratings 2, 3 and 4

    DistractionKind distraction = DistractionKind::None;
    int flyOffFrame = 0;                  // flying distraction: where its fly-off starts
    bool hideShieldAtFlyOff = true;       // flying distraction: the fly-off hides the input shield
    bool coupleFrame5 = false;            // a press on the couple's frame 5 starts a kiss
    bool extras = true;                   // kissing raises hearts, a won phase brings the lips
    bool endOnLevelSelect = false;        // level complete leads straight back to the level select

    // Switches of the later levels (all off before level 15).
    bool watcherReset = false;        // a won phase and time up bring the watchers and the cue to rest
    bool busyWatcher = false;         // watcher 4 is set playing from frame 2 as the lives come in
    bool extraLifeOnTop = false;      // the extra life is raised above the level before it moves
    bool tappedHitDisarmed = false;   // a tap that turns a watcher back also disarms the tapped hit

    int phaseCount() const { return static_cast<int>(phases.size()); }
};

// The phase tables.
const std::vector<PhaseRow>& threePhaseTable();  // level 1
const std::vector<PhaseRow>& fourPhaseTable();   // levels 2 to 14
const std::vector<PhaseRow>& revisedPhaseTable(); // the later levels: a 100-second fourth phase

}  // namespace game
