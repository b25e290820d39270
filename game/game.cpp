/*
 * Registers the shell's classes, then the levels' with their table.
 */
#include "game.hpp"

namespace game {

void registerGame(eng::Registry& registry, const GameAssets& assets) {
    registerShell(registry, assets);
    registerLevels(registry, assets.levels);
}

}  // namespace game
