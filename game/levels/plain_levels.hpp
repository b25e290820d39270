#pragma once
// Levels 2 to 5, 7 and 10 to 14: the four-phase template without a distraction, each with its
// own scene; levels 2, 10, 11, 12 and 13 each play one step of their own.
#include "engine/registry.hpp"
#include "game/levels/level_template.hpp"

namespace game {

// The data of each plain level.
LevelData plainLevelData(int number);

// A plain level whose only difference is its data.
template <int N>
class PlainLevel : public LevelTemplate {
public:
    PlainLevel(eng::Runtime& rt, const eng::Symbol& s) : LevelTemplate(rt, s, plainLevelData(N)) {}
};

using level3 = PlainLevel<3>;
using level4 = PlainLevel<4>;
using level5 = PlainLevel<5>;
using level7 = PlainLevel<7>;
using level14 = PlainLevel<14>;

// Level 2's total-time clock also holds while the application is in the background.
class level2 : public LevelTemplate {
public:
    level2(eng::Runtime& rt, const eng::Symbol& s) : LevelTemplate(rt, s, plainLevelData(2)) {}

protected:
    bool clockCounts() const override;
};

// Level 12: the cued watcher is the one a tap turns back even when his cue found him busy, and
// watcher 1 takes his end pose (frame 9) as soon as the level is complete.
class level12 : public LevelTemplate {
public:
    level12(eng::Runtime& rt, const eng::Symbol& s) : LevelTemplate(rt, s, plainLevelData(12)) {}

protected:
    void cueEnding(int w) override { valustor = w; }
    void afterRecordWritten() override;
};

void registerPlainLevels(eng::Registry& registry);

}  // namespace game
