#pragma once
// Level 10: the fourth watcher is always on the move. The tween-in sets him going at every phase
// start (hidden until phase 4), his cue's end freezes him in his looking pose whatever he is
// doing, and a tap sends him back to his movement instead of his resting pose.
#include "game/levels/level_template.hpp"

namespace game {

class RestlessWatcherLevel : public LevelTemplate {
public:
    using LevelTemplate::LevelTemplate;

    static constexpr int kLookingFrame = 20;

protected:
    void afterPhaseStart() override;
    void beforeLivesIn() override;
    bool watcherTurns(int w) const override;
    int lookingFrame(int w) const override;
    void turnBack(eng::Clip& watcher, int w) override;
};

}  // namespace game
