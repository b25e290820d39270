#pragma once
// The child clips a level drives, found once when it is built. Each must be placed over the whole
// timeline of its parent, so that it lives as long as the level does and the level's steps can
// use it without asking again. A layout without one of them is told by name, and the level is
// not built (LevelTemplate::whole).
#include <array>
#include <string>
#include <vector>

#include "engine/clip.hpp"
#include "engine/text_field.hpp"
#include "game/levels/level_data.hpp"

namespace game {

// A child of the heads-up display and where the level table has it stand in play; until a phase
// start brings it in it waits above the screen, at (x, -y).
struct HudPart {
    eng::Clip* clip = nullptr;
    eng::Point shown;
};

struct LevelParts {
    std::array<eng::Clip*, 4> watchers{};  // man1 .. man4
    std::array<eng::Clip*, 4> hits{};      // their tap targets, each watcher's `hit`
    eng::Clip* cue = nullptr;              // indicator_mc: the level's watch cue
    eng::Clip* couple = nullptr;           // char_mc
    eng::Clip* shield = nullptr;           // action_mc: the input shield
    HudPart meter;                         // Loader_Mc: the kiss meter
    eng::Clip* meterBar = nullptr;         // Loader_Mc.loder: a frame for each step of the meter
    std::array<HudPart, 3> lives;          // life1 .. life3
    HudPart home, mute, pause, timerBox;   // home_mc, mute_mc, pause_mc, tbox
    HudPart timer;                         // timer_txt: the countdown
    eng::TextField* timerText = nullptr;
    eng::Clip* panel = nullptr;            // level_pan: the phase panel
    eng::Clip* panelNext = nullptr;        // level_pan.next_btn
    eng::Clip* homeDialog = nullptr;       // home_p
    eng::Clip* homeYes = nullptr;          // home_p.yes_btn
    eng::Clip* homeNo = nullptr;           // home_p.no_btn
    eng::Clip* pauseOverlay = nullptr;     // pauseBg_mc
    eng::Clip* resume = nullptr;           // pauseBg_mc.pause_btngea

    // Only in some levels.
    eng::Clip* extraLife = nullptr;        // exlife, where the layout has one
    eng::Clip* distraction = nullptr;      // bird_mc: in a level with a distraction
    eng::Clip* phone = nullptr;            // cell: in the phone level
    eng::Clip* exitRight = nullptr;        // bl1 and bl2, beyond the edges: in a walking level
    eng::Clip* exitLeft = nullptr;
    std::array<eng::Clip*, 4> walkerCues{};  // each walker's own cue, his ind_mc

    // Every heads-up display child, for parking them all.
    std::array<HudPart*, 9> hud() { return {&meter, &lives[0], &lives[1], &lives[2], &home, &mute, &pause, &timerBox, &timer}; }
};

// Finds the parts of `level` that `data` asks for. False when a required one is missing, with a
// line for each in `missing` naming the child (its path from the level) and what it is.
bool findLevelParts(const eng::Clip& level, const LevelData& data, LevelParts& parts, std::vector<std::string>& missing);

}  // namespace game
