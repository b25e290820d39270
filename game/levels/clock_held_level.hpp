#pragma once
// Level 2: the total-time clock also holds while the application is in the background.
#include "game/levels/level_template.hpp"

namespace game {

class ClockHeldLevel : public LevelTemplate {
public:
    using LevelTemplate::LevelTemplate;

protected:
    bool clockCounts() const override;
};

}  // namespace game
