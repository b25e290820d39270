#include "game/game.hpp"
#include "main.hpp"
#include "preloader.hpp"

namespace game {

// Label clips, the language picker and the more-games panel (their own files).
void registerShellTexts(eng::Registry& registry);

void registerShell(eng::Registry& registry, const GameAssets& assets) {
    registry.add("MainClip", [&assets](eng::Runtime& rt, const eng::Symbol& s) { return eng::ClipPtr(new MainClip(rt, s, assets)); });
    registry.add<Preloader>("Preloader");
    registerShellTexts(registry);
}

}  // namespace game
