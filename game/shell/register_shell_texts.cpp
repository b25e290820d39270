// Registers the label clips and the more-games panel.
#include "engine/registry.hpp"
#include "label_clips.hpp"
#include "more_games.hpp"

namespace game {

void registerShellTexts(eng::Registry& registry) {
    registerLabelClips(registry);
    registry.add<MoreGamesPanel>("MoreGamesPanel");
}

}  // namespace game
