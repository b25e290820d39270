/*
 * Turns the command line's asset folder, possibly empty, into a loaded game: findAssetDir settles
 * the folder, then loadGame reads it in. Both report failure through `error`.
 */
#include "game_launch.hpp"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "engine/log.hpp"
#include "game/game.hpp"

namespace app {

// A folder from the flag or the environment is returned unchecked, so a wrong one shows only when
// library.json is read.
std::string findAssetDir(const std::string& flag, std::string& error) {
    if (!flag.empty()) return flag;
    if (const char* env = std::getenv("LAGOONETTE_ASSET_DIR"); env && *env) return env;
    // Relative to the program's own folder, so that an installed tree works under any prefix.
    char* base = SDL_GetBasePath();
    if (!base) {
        error = std::string("cannot tell which folder the program is in (") + SDL_GetError() + "); give --assets DIR";
        return {};
    }
    const std::filesystem::path dir = (std::filesystem::path(base) / LAGOONETTE_ASSETS_BESIDE_PROGRAM).lexically_normal();
    SDL_free(base);
    std::error_code ec;
    // With `ec` a failed lookup counts as no folder instead of throwing.
    if (!std::filesystem::is_directory(dir, ec)) {
        error = "no assets in " + dir.string() + "; install the game or give --assets DIR";
        return {};
    }
    return dir.string();
}

// The registry is bound last and refers to g.assets, so `g` must stay where it is afterwards.
bool loadGame(const std::string& assetDir, LoadedGame& g, std::string& error) {
    if (!g.library.loadFile(assetDir + "/library.json", error)) return false;
    if (!game::loadGameAssets(assetDir, g.assets, error)) return false;
    for (const std::string& p : g.assets.problems) eng::logWarning("assets", p);
    game::registerGame(g.registry, g.assets);
    return true;
}

std::unique_ptr<LoadedGame> loadGame(const std::string& assetDir, std::string& error) {
    auto g = std::make_unique<LoadedGame>();
    // Moving the pointer leaves the LoadedGame at its address, which the registry depends on.
    return loadGame(assetDir, *g, error) ? std::move(g) : nullptr;
}

}  // namespace app
