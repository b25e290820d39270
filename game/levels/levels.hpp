#pragma once
// The level classes: each is the template with its own data.
#include "game/levels/level_template.hpp"

namespace game {

// The data of levels 1, 6, 8 and 9.
LevelData level1Data();
LevelData level6Data();
LevelData level8Data();
LevelData level9Data();

class level1 : public LevelTemplate {
public:
    level1(eng::Runtime& rt, const eng::Symbol& s) : LevelTemplate(rt, s, level1Data()) {}
};
class level6 : public LevelTemplate {
public:
    level6(eng::Runtime& rt, const eng::Symbol& s) : LevelTemplate(rt, s, level6Data()) {}
};
class level8 : public LevelTemplate {
public:
    level8(eng::Runtime& rt, const eng::Symbol& s) : LevelTemplate(rt, s, level8Data()) {}
};
class level9 : public LevelTemplate {
public:
    level9(eng::Runtime& rt, const eng::Symbol& s) : LevelTemplate(rt, s, level9Data()) {}
};

}  // namespace game
