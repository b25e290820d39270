#pragma once
// Level 11: watcher 1 is announced by the phone in the scene (`cell`), which rings half a second
// after his watch cue has started off the stage; the cue's end still turns him.
#include "game/levels/level_template.hpp"

namespace game {

class PhoneLevel : public LevelTemplate {
public:
    using LevelTemplate::LevelTemplate;

    static constexpr double kPhoneRingDelayMs = 500;

protected:
    void afterPhaseStart() override;
    void startCue(int w) override;
    void turnBack(eng::Clip& watcher, int w) override;

private:
    void stopPhone();
};

}  // namespace game
