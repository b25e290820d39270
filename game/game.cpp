#include "game.hpp"

namespace game {

void registerGame(eng::Registry& registry, const GameAssets& assets) {
    registerShell(registry, assets);
    registerLevels(registry);
}

}  // namespace game
