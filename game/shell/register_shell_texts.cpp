#include "engine/registry.hpp"

namespace game {

void registerShellTexts(eng::Registry&) {}

}  // namespace game
