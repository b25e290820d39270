#include "game_launch.hpp"

#include <cstdlib>
#include <iostream>

#include "game/game.hpp"

namespace app {

std::string assetDirFrom(const std::string& flag) {
    if (!flag.empty()) return flag;
    if (const char* env = std::getenv("LAGOONETTE_ASSET_DIR"); env && *env) return env;
    return LAGOONETTE_ASSET_DIR;
}

std::unique_ptr<LoadedGame> loadGame(const std::string& assetDir, std::string& error) {
    auto g = std::make_unique<LoadedGame>();
    if (!g->library.loadFile(assetDir + "/library.json", error)) return nullptr;
    if (!game::loadGameAssets(assetDir, g->assets, error)) return nullptr;
    for (const std::string& p : g->assets.problems) std::cerr << "lagoonette: " << p << "\n";
    game::registerGame(g->registry, g->assets);
    return g;
}

sdlhost::SimulatedAds::Config adConfig(const game::Settings& s) {
    sdlhost::SimulatedAds::Config c;
    c.bannerId = s.bannerId;
    c.fullscreenId = s.fullscreenId;
    return c;
}

}  // namespace app
