#pragma once
// Levels 15 to 22: the revised template, each with its own scene; level 16 alone keeps a tapped
// watcher's hit armed when it turns another watcher back.
#include "engine/registry.hpp"
#include "game/levels/revised_level.hpp"

namespace game {

// The data of level 15 to 22.
LevelData lateLevelDataA(int number);

template <int N>
class RevisedLevel : public LevelTemplate {
public:
    RevisedLevel(eng::Runtime& rt, const eng::Symbol& s) : LevelTemplate(rt, s, lateLevelDataA(N)) {}
};

using level15 = RevisedLevel<15>;
using level16 = RevisedLevel<16>;
using level17 = RevisedLevel<17>;
using level18 = RevisedLevel<18>;
using level19 = RevisedLevel<19>;
using level20 = RevisedLevel<20>;
using level21 = RevisedLevel<21>;
using level22 = RevisedLevel<22>;

void registerLateLevelsA(eng::Registry& registry);

}  // namespace game
