// lagoonette: the game in a window, full screen unless asked otherwise.
#include <SDL.h>

#include <cstring>
#include <iostream>
#include <string>

#include "game_launch.hpp"
#include "leak_check.hpp"

namespace {

const char* const kUsage =
    "usage: lagoonette [--windowed] [--data-dir DIR] [--assets DIR]\n"
    "  --windowed      play in a resizable window instead of full screen\n"
    "  --data-dir DIR  keep the record in DIR instead of the per-user data folder\n"
    "  --assets DIR    read the game's assets from DIR (also $LAGOONETTE_ASSET_DIR)\n"
    "  --help          show this help\n"
    "Escape is the back key; closing the window ends the game.\n";

}  // namespace

int main(int argc, char** argv) {
    sdlhost::HostOptions options;
    std::string assets, dataDir;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (a == "--windowed") {
            options.windowed = true;
        } else if (a == "--data-dir") {
            if (!value(dataDir)) return std::cerr << "lagoonette: --data-dir needs a folder\n" << kUsage, 2;
        } else if (a == "--assets") {
            if (!value(assets)) return std::cerr << "lagoonette: --assets needs a folder\n" << kUsage, 2;
        } else {
            std::cerr << "lagoonette: unknown option " << a << "\n" << kUsage;
            return 2;
        }
    }

    std::string error;
    const std::string assetDir = app::findAssetDir(assets, error);
    if (assetDir.empty()) {
        std::cerr << "lagoonette: " << error << "\n";
        return 1;
    }
    if (dataDir.empty()) {
        if (char* pref = SDL_GetPrefPath("Lagoonette", "lagoonette")) {
            dataDir = pref;
            SDL_free(pref);
        } else {
            std::cerr << "lagoonette: no per-user data folder (" << SDL_GetError() << "); the record is not kept\n";
        }
    }
    options.dataDir = dataDir;

    // The game is read while the window opens, when the library's own file gives the window its
    // shape; else before.
    auto game = std::make_unique<app::LoadedGame>();
    auto load = [&](std::string& why) { return app::loadGame(assetDir, *game, why); };
    sdlhost::SdlHost host(game->library, game->registry, options);
    eng::StageSettings shape;
    const bool started = eng::Library::readStage(assetDir + "/library.json", shape) ? host.start(shape, load, error)
                                                                                    : load(error) && host.start(error);
    if (!started) {
        std::cerr << "lagoonette: " << error << "\n";
        return 1;
    }
    app::keepLibrariesForTheLeakCheck();
    const int status = host.run();
    SDL_Quit();
    return status;
}
