#include "game/game.hpp"

namespace game {

void registerLevels(eng::Registry&) {}

}  // namespace game
