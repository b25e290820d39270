#pragma once
// What both executables do before the game runs: find the assets, read the library, the settings
// and the language tables, and bind the game's classes.
#include <memory>
#include <string>

#include "engine/library.hpp"
#include "engine/registry.hpp"
#include "game/game_assets.hpp"
#include "platform/sdl/sdl_host.hpp"

namespace app {

struct LoadedGame {
    eng::Library library;
    game::GameAssets assets;
    eng::Registry registry;  // refers to `assets`
};

// Where the assets are: --assets DIR, else $LAGOONETTE_ASSET_DIR, else the folder installed beside the
// program (a build links its own to the source tree's). Empty, with a message saying where it looked,
// when nothing names a folder and there is none beside the program.
std::string findAssetDir(const std::string& flag, std::string& error);

// Null with a message naming the file and the fault when something cannot be read. Faults that
// leave the game playable (a damaged language table) are told on standard error.
std::unique_ptr<LoadedGame> loadGame(const std::string& assetDir, std::string& error);
// The same into `game`, made empty beforehand (so that a host may be given its library and
// registry before they are read); false with the message.
bool loadGame(const std::string& assetDir, LoadedGame& game, std::string& error);

}  // namespace app
