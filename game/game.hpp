#pragma once
// Binds every class of the game to its name in the layout library.
#include "engine/registry.hpp"
#include "game/game_assets.hpp"

namespace game {

// `assets` must outlive every runtime that uses the registry.
void registerGame(eng::Registry& registry, const GameAssets& assets);

// Each part of the game registers its own classes.
void registerShell(eng::Registry& registry, const GameAssets& assets);
void registerLevels(eng::Registry& registry, const LevelTable& table);

}  // namespace game
