#pragma once
// What one level is, as data: its phase table, spots, thresholds, distraction and switches, read
// from assets/level_table.json (see level_table.hpp). The template reads nothing else that differs
// between levels; the frame labelled "try" comes from the level's layout.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.hpp"

namespace game {

// One phase of a level.
struct PhaseRow {
    int watchers = 1;          // watchers 1 to watchers take part
    double cueSpread = 0;      // spread of the next-cue delay, seconds
    double cueWait = 0;      // base of the next-cue delay, seconds
    double meterStep = 0;      // kiss meter frames per frame tick of kissing
    double seconds = 60;   // the phase's countdown, seconds
};

enum class DistractionKind {
    None,
    Flying,    // flies to the couple from frame 3 and off again from its fly-off frame
    Catching,  // waits on frame 2 and spots the couple if it is not tapped away
};

// The level classes that play differently from the template (see register_levels.cpp).
enum class LevelKind {
    Standard,               // the template as it is
    ClockHeldInBackground,  // the total-time clock also holds while the application is in the background
    RestlessWatcher,        // the fourth watcher is always on the move
    Phone,                  // the first watcher is announced by the phone in the scene
    EndPose,                // the first watcher takes his end pose when the level is complete
    SelfTurning,            // some watchers turn by themselves
    Walking,                // watchers walk across the scene
};

// How a watcher of a walking level goes: he stands, or walks always left, always right, or
// against the walker cued last.
enum class WalkWay { Stands, Left, Right, Against };

// Where the heads-up display, the level's two dialogs, the game page's panels, the resting watch
// cue and the lips stand; the same in every level.
struct LevelScreen {
    struct HudSpot {
        std::string child;   // the level's child clip
        eng::Point shown;    // in play; parked above the screen at (x, -y)
    };
    std::vector<HudSpot> hud;
    eng::Point homeDialogShown, homeDialogHidden;  // the home button's dialog
    eng::Point panelShown, panelHidden;            // the phase panel
    // The game page's panels: in to `shown`, out to `hidden`.
    eng::Point failedPanelShown, failedPanelHidden;      // the level-failed panel
    eng::Point completePanelShown, completePanelHidden;  // the level-complete panel
    eng::Point timeUpShown, timeUpHidden;                // the time-up banner
    eng::Point cuePark;                  // the watch cue between cues, off the scene
    std::array<eng::Point, 10> lips{};  // the spots where the lips of a won phase show, in the level container

    const eng::Point* hudSpot(std::string_view child) const {
        for (const HudSpot& s : hud)
            if (s.child == child) return &s.shown;
        return nullptr;
    }
};

struct LevelData {
    int number = 1;                       // the rating slot written at the end
    LevelKind kind = LevelKind::Standard;
    std::vector<PhaseRow> phases;         // phase k is phases[k - 1]; their count is the level's form
    eng::Point coupleSpot;                // where the couple moves in at each phase start
    eng::Point heartSpot;                 // where hearts are made in the level container
    double heartRise = 300;               // the y the hearts rise to
    std::array<eng::Point, 4> cueSpots{}; // the watch cue's spot for watchers 1 to 4
    std::array<double, 3> thresholds{1, 5, 10};  // seconds left for the ratings 2, 3 and 4

    DistractionKind distraction = DistractionKind::None;
    int flyOffFrame = 0;                  // flying distraction: where its fly-off starts
    bool hideShieldAtFlyOff = true;       // flying distraction: the fly-off hides the input shield
    bool kissFromFrame5 = false;            // a press on the couple's frame 5 starts a kiss
    bool extras = true;                   // hearts while kissing, lips after a won phase, the extra life
    bool endOnLevelSelect = false;        // level complete leads straight back to the level select

    // Switches of the later levels (all off before level 15).
    bool watcherReset = false;        // a won phase and time up bring the watchers and the cue to rest
    bool busyWatcher = false;         // watcher 4 is set playing from frame 2 as the lives come in
    bool extraLifeOnTop = false;      // the extra life is raised above the level before it moves
    bool tappedHitDisarmed = false;   // a tap that turns a watcher back also disarms the tapped hit

    std::array<bool, 4> selfTurning{};  // SelfTurning: watchers 1 to 4 who turn by themselves
    std::array<WalkWay, 4> walks{};     // Walking: how watchers 1 to 4 go
    double cueUnitMs = 1000;            // the unit of the next-cue delay (a walking level may say)

    LevelScreen screen;

    int phaseCount() const { return static_cast<int>(phases.size()); }
};

}  // namespace game
