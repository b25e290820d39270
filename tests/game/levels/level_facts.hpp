#pragma once
// Every level's facts as the design states them, typed in by hand a second time. The game reads
// its own copy from assets/level_table.json; this one is the witness the tests hold it to, so a
// wrong number there shows up here as a mismatch naming the level and the field. Nothing in this
// file is read from the game's table.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "game/levels/level_data.hpp"

namespace facts {

struct Phase {
    int watchers;      // watchers 1 to this take part
    double cueWait;    // base of the next-cue delay
    double cueSpread;  // spread of the next-cue delay
    double meterStep;  // kiss meter frames per frame tick of kissing
    int seconds;       // the phase's countdown
    int fillTicks;     // frame ticks of kissing that fill the meter
};

struct Spot {
    double x, y;
};

struct Distraction {
    game::DistractionKind kind = game::DistractionKind::None;
    int flyOff = 0;              // flying: the frame its fly-off starts from
    bool flyOffHidesShield = true;
};

struct Level {
    int level;
    game::LevelKind kind;
    std::vector<Phase> phases;
    std::array<int, 3> thresholds;  // seconds left for the ratings 2, 3 and 4
    int tryFrame;
    Spot couple;
    std::optional<Spot> heart;  // none in a level without extras
    double heartRise;
    std::array<std::optional<Spot>, 4> cues;  // none for a watcher who turns by himself or walks
    Distraction distraction{};
    bool kissFromFrame5 = false;
    bool extras = true;
    bool endsOnLevelSelect = false;
    // The later levels' switches.
    bool watcherReset = false, busyWatcher = false, extraLifeOnTop = false, tappedHitDisarmed = false;
    std::array<bool, 4> selfTurning{};
    std::array<game::WalkWay, 4> walks{};
    double cueUnitMs = 1000;
};

// The phase tables: level 1's three rows, the four-phase table of levels 2 to 14, the revised
// one of levels 15 to 23, 31 and 33 (a 100 s fourth phase), the long one of levels 24 to 30 and
// level 32's own (the revised one with the quicker last meter).
inline const std::vector<Phase>& threePhases() {
    static const std::vector<Phase> t = {{1, 9, 3, 0.16, 60, 622}, {2, 5, 4, 0.13, 70, 766}, {3, 3, 5, 0.11, 80, 905}};
    return t;
}
inline const std::vector<Phase>& fourPhases() {
    static const std::vector<Phase> t = {
        {1, 9, 3, 0.16, 60, 622}, {2, 5, 4, 0.13, 70, 766}, {3, 3, 5, 0.11, 80, 905}, {4, 1, 5, 0.09, 90, 1106}};
    return t;
}
inline const std::vector<Phase>& revisedPhases() {
    static const std::vector<Phase> t = {
        {1, 9, 3, 0.16, 60, 622}, {2, 5, 4, 0.13, 70, 766}, {3, 3, 5, 0.11, 80, 905}, {4, 1, 5, 0.09, 100, 1106}};
    return t;
}
inline const std::vector<Phase>& longPhases() {
    static const std::vector<Phase> t = {
        {1, 9, 3, 0.16, 60, 622}, {2, 5, 4, 0.13, 70, 766}, {3, 3, 5, 0.11, 90, 905}, {4, 1, 5, 0.1, 110, 996}};
    return t;
}
inline const std::vector<Phase>& level32Phases() {
    static const std::vector<Phase> t = {
        {1, 9, 3, 0.16, 60, 622}, {2, 5, 4, 0.13, 70, 766}, {3, 3, 5, 0.11, 80, 905}, {4, 1, 5, 0.1, 100, 996}};
    return t;
}

inline std::vector<Level> makeLevels() {
    using K = game::LevelKind;
    using D = game::DistractionKind;
    using W = game::WalkWay;
    constexpr std::array<int, 3> low{1, 5, 10}, high{1, 10, 20};
    const std::optional<Spot> none;
    std::vector<Level> v;
    v.reserve(33);  // the helpers hand out pointers into it
    auto early = [&](int n, K kind, const std::vector<Phase>& phases, std::array<int, 3> thresholds, int tryFrame, Spot couple,
                     Spot heart, double rise, std::array<std::optional<Spot>, 4> cues) {
        v.push_back(Level{n, kind, phases, thresholds, tryFrame, couple, heart, rise, cues});
        return &v.back();
    };
    Level* l = early(1, K::Standard, threePhases(), low, 4, {619.8, 587.9}, {655.65, 462.85}, 300,
                     {Spot{117.05, 513.5}, Spot{1058.25, 500.5}, Spot{415.1, 526.5}, Spot{900.35, 239.6}});
    l->distraction = {D::Flying, 61, true};
    early(2, K::ClockHeldInBackground, fourPhases(), low, 4, {643.9, 558.1}, {675.9, 432.85}, 250,
          {Spot{404.9, 80.3}, Spot{292.9, 456.4}, Spot{973.05, 432.35}, Spot{108.85, 288.35}});
    early(3, K::Standard, fourPhases(), low, 4, {727.9, 554.1}, {760.65, 432.85}, 200,
          {Spot{1077.05, 424.4}, Spot{292.85, 172.3}, Spot{752.95, 96.3}, Spot{376.85, 480.35}});
    early(4, K::Standard, fourPhases(), low, 4, {727.9, 554.1}, {757.9, 432.85}, 200,
          {Spot{264.8, 300.35}, Spot{1061, 468.4}, Spot{884.95, 172.35}, Spot{188.75, 456.4}});
    early(5, K::Standard, fourPhases(), low, 4, {642.25, 571.3}, {675.25, 452.85}, 200,
          {Spot{298.85, 466.3}, Spot{1199.05, 146.2}, Spot{254.85, 242.2}, Spot{987, 478.25}});
    l = early(6, K::Standard, fourPhases(), low, 4, {288, 589.25}, {320, 462.85}, 200,
              {Spot{684.35, 124.95}, Spot{928.4, 461.05}, Spot{996.4, 156.95}, Spot{1084.45, 204.95}});
    l->distraction = {D::Catching, 0, true};
    early(7, K::Standard, fourPhases(), low, 4, {235.85, 574.8}, {270, 452.85}, 200,
          {Spot{708.9, 192.15}, Spot{948.95, 524.25}, Spot{1053, 56.15}, Spot{572.85, 476.25}});
    l = early(8, K::Standard, fourPhases(), low, 10, {643.9, 558.1}, {675.9, 432.85}, 200,
              {Spot{261, 160.35}, Spot{957.15, 448.4}, Spot{961.15, 144.3}, Spot{253, 460.4}});
    l->distraction = {D::Flying, 71, true};
    l->kissFromFrame5 = true;
    l = early(9, K::Standard, fourPhases(), low, 12, {523.95, 552.25}, {563.95, 432.85}, 200,
              {Spot{367, 230}, Spot{249, 495.75}, Spot{768.15, 398.65}, Spot{1196.65, 195.5}});
    l->distraction = {D::Flying, 86, false};
    l->kissFromFrame5 = true;
    early(10, K::RestlessWatcher, fourPhases(), low, 10, {539.8, 580.6}, {569.8, 462.85}, 200,
          {Spot{161.3, 179.8}, Spot{907.65, 181.9}, Spot{863.5, 441.95}, Spot{1154.1, 180.2}});
    early(11, K::Phone, fourPhases(), high, 13, {590.65, 553.15}, {620.65, 432.85}, 200,
          {Spot{-520.25, 88.9}, Spot{272.25, 225.1}, Spot{870.8, 181.7}, Spot{995.55, 249.85}});
    early(12, K::EndPose, fourPhases(), high, 20, {449.2, 577.35}, {479.2, 452.85}, 300,
          {Spot{187.6, 417.9}, Spot{765.4, 278.2}, Spot{723.1, 432.2}, Spot{943.45, 400.15}});
    l = early(13, K::SelfTurning, fourPhases(), high, 12, {629.1, 599.3}, {669.1, 472.85}, 200,
              {Spot{721.95, 146.7}, none, Spot{196.7, 201.25}, none});
    l->selfTurning = {false, true, false, true};
    early(14, K::Standard, fourPhases(), high, 10, {587.8, 580.6}, {610.65, 462.85}, 300,
          {Spot{205.3, 184.3}, Spot{233.95, 527.95}, Spot{924.35, 375.2}, Spot{1248.6, 196.45}});

    // Levels 15 to 30: the revised template, all four switches (level 16 without the last).
    auto revised = [&](int n, const std::vector<Phase>& phases, Spot couple, Spot heart, Spot c1, Spot c2, Spot c3, Spot c4) {
        Level* r = early(n, K::Standard, phases, low, 10, couple, heart, 200, {c1, c2, c3, c4});
        r->watcherReset = r->busyWatcher = r->extraLifeOnTop = r->tappedHitDisarmed = true;
        return r;
    };
    revised(15, revisedPhases(), {539.8, 580.6}, {569.8, 462.85}, {1206, 168}, {300, 640}, {188, 237}, {1035, 480});
    revised(16, revisedPhases(), {653, 630}, {683, 479}, {580, 339}, {977, 460}, {444, 560}, {974, 305})->tappedHitDisarmed = false;
    revised(17, revisedPhases(), {579, 590}, {611, 460}, {488, 170}, {991, 393}, {371, 657}, {276, 188});
    revised(18, revisedPhases(), {893, 591}, {919, 487}, {483, 580}, {171, 200}, {1200, 434}, {700, 512});
    revised(19, revisedPhases(), {579, 590}, {619, 483}, {280, 219}, {951, 654}, {795, 216}, {1154, 242});
    revised(20, revisedPhases(), {653, 591}, {683, 483}, {1098, 168}, {290, 273}, {323, 660}, {1009, 455});
    revised(21, revisedPhases(), {672, 628}, {707, 511}, {400, 287}, {1069, 680}, {225, 650}, {860, 213});
    revised(22, revisedPhases(), {357, 590}, {391, 480}, {695, 330}, {967, 198}, {117, 666}, {270, 214});
    revised(23, revisedPhases(), {653, 590}, {687, 479}, {1010, 271}, {258, 183}, {238, 643}, {1131, 407});
    revised(24, longPhases(), {793, 590}, {827, 479}, {1134, 218}, {1074, 751}, {438, 596}, {222, 298});
    revised(25, longPhases(), {516, 590}, {547, 471}, {354, 284}, {1014, 338}, {1022, 170}, {784, 522});
    revised(26, longPhases(), {838, 590}, {875, 479}, {107, 347}, {483, 710}, {637, 280}, {823, 182});
    revised(27, longPhases(), {653, 590}, {687, 475}, {1173, 280}, {948, 640}, {427, 500}, {115, 272});
    revised(28, longPhases(), {468, 590}, {503, 475}, {1102, 198}, {129, 179}, {402, 179}, {730, 624});
    revised(29, longPhases(), {708, 591}, {740, 470}, {193, 232}, {1149, 278}, {290, 560}, {468, 259});
    revised(30, longPhases(), {727, 590}, {759, 471}, {183, 211}, {322, 183}, {265, 365}, {882, 185});

    // Levels 31 to 33: no extras, back to the level select at the end; 31 and 33 walk.
    auto late = [&](int n, K kind, const std::vector<Phase>& phases, Spot couple, std::array<std::optional<Spot>, 4> cues) {
        v.push_back(Level{n, kind, phases, low, 10, couple, none, 0, cues});
        Level* r = &v.back();
        r->extras = false;
        r->endsOnLevelSelect = true;
        r->watcherReset = r->tappedHitDisarmed = true;
        return r;
    };
    l = late(31, K::Walking, revisedPhases(), {609, 513}, {Spot{157, 372}, none, none, none});
    l->walks = {W::Stands, W::Left, W::Right, W::Against};
    l->cueUnitMs = 1000;
    late(32, K::Standard, level32Phases(), {609, 566}, {Spot{1130, 390}, Spot{376, 290}, Spot{74, 400}, Spot{128, 168}});
    l = late(33, K::Walking, revisedPhases(), {669, 377}, {none, none, none, none});
    l->walks = {W::Left, W::Right, W::Against, W::Left};
    l->cueUnitMs = 500;
    return v;
}

// Level n's facts (1 to 33).
inline const Level& level(int n) {
    static const std::vector<Level> all = makeLevels();
    return all.at(static_cast<std::size_t>(n - 1));
}

// What every level shares: where the heads-up display stands in play (parked above the screen at
// (x, -y) until a phase start brings it in), and where the home dialog and the phase panel
// stand when shown and when hidden.
struct HudSpot {
    const char* child;
    Spot spot;
};
inline const std::vector<HudSpot>& hud() {
    static const std::vector<HudSpot> h = {
        {"Loader_Mc", {564.1, 58.05}}, {"life1", {829.7, 52}},   {"life2", {934.8, 52}},
        {"life3", {1033.8, 52}},       {"home_mc", {68.1, 61}},  {"mute_mc", {180.2, 61}},
        {"pause_mc", {292, 61}},       {"tbox", {1196.8, 55.05}}, {"timer_txt", {1135.45, 15.8}},
    };
    return h;
}
inline eng::Point hudSpot(const std::string& child) {
    for (const HudSpot& h : hud())
        if (child == h.child) return {h.spot.x, h.spot.y};
    ADD_FAILURE() << "no heads-up display spot for " << child;
    return {NAN, NAN};
}
constexpr Spot kHomeDialogShown{642.2, 432.3}, kHomeDialogHidden{642.2, 1297.05};
constexpr Spot kPanelShown{654.15, 388}, kPanelHidden{654, 1300.2};

// Where level n's watch cue plays for watcher w; a failure when the watcher has no cue spot.
inline eng::Point cueSpot(int n, int w) {
    const std::optional<Spot>& c = level(n).cues.at(static_cast<std::size_t>(w - 1));
    if (!c) {
        ADD_FAILURE() << "level " << n << ": watcher " << w << " has no cue spot";
        return {NAN, NAN};
    }
    return {c->x, c->y};
}
inline eng::Point coupleSpot(int n) { return {level(n).couple.x, level(n).couple.y}; }

// A finish of level n with the seconds left `past` seconds away from its rating threshold
// `threshold` (0 to 2), and the rating that earns: 2 from the first threshold on, 3 from the
// second, 4 from the third.
struct RatedFinish {
    double left;
    int rate;
};
inline RatedFinish finishNear(int n, int threshold, double past) {
    const double left = level(n).thresholds.at(static_cast<std::size_t>(threshold)) + past;
    return {left, threshold + (past < 0 ? 1 : 2)};
}

}  // namespace facts
