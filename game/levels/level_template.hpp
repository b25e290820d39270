#pragma once
// The level template: the kiss-and-watchers gameplay every level class follows.
#include "engine/runtime.hpp"

namespace game {

class LevelTemplate : public eng::Clip {
public:
    LevelTemplate(eng::Runtime& rt, const eng::Symbol& symbol) : Clip(rt, &symbol) {}
};

}  // namespace game
