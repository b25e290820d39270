// lagoonette: the game in a window, full screen unless asked otherwise.
#include <SDL.h>

#include <iostream>
#include <string>

#include "engine/log.hpp"
#include "command_line.hpp"
#include "data_folder.hpp"
#include "game_launch.hpp"
#include "leak_check.hpp"

namespace {

// Printed on standard output for --help and on standard error after a bad command line. It is kept
// in step with kOptions by hand.
const char* const kUsage =
    "usage: lagoonette [--windowed] [--data-dir DIR] [--assets DIR]\n"
    "  --windowed      play in a resizable window instead of full screen\n"
    "  --data-dir DIR  keep the record in DIR instead of the per-user data folder\n"
    "  --assets DIR    read the game's assets from DIR (also $LAGOONETTE_ASSET_DIR)\n"
    "  --help          show this help\n"
    "  --version       show the game's version\n"
    "An option's value may also follow an equals sign, as in --data-dir=DIR.\n"
    "Escape is the back key; closing the window ends the game.\n";

// A null second field marks a switch. The text of the others completes the message, as in
// "--assets needs a folder".
const app::OptionSpec kOptions[] = {
    {"windowed", nullptr}, {"data-dir", "a folder"}, {"assets", "a folder"}, {"help", nullptr, 'h'}, {"version", nullptr},
};

}  // namespace

// Exit status 2 is a bad command line, 1 a game that could not start; otherwise it is what the
// host's run returns.
int main(int argc, char** argv) {
    sdlhost::HostOptions options;
    std::string assets;
    app::CommandLine given;
    std::string error;
    if (!app::parseCommandLine(argc, argv, kOptions, given, error))
        return std::cerr << "lagoonette: " << error << "\n" << kUsage, 2;
    if (!given.operands.empty())
        return std::cerr << "lagoonette: unexpected argument " << given.operands.front() << "\n" << kUsage, 2;
    // The whole line has been parsed by now, so an unknown option is refused even beside --help.
    // Of a repeated option the last value stands.
    for (const app::GivenOption& o : given.options) {
        if (o.name == "help") return std::cout << kUsage, 0;
        if (o.name == "version") return std::cout << "lagoonette " LAGOONETTE_VERSION "\n", 0;
        if (o.name == "windowed") options.windowed = true;
        else if (o.name == "data-dir") options.dataDir = o.value;
        else if (o.name == "assets") assets = o.value;
    }

    const std::string assetDir = app::findAssetDir(assets, error);
    if (assetDir.empty()) {
        eng::logError("start", error);
        return 1;
    }
    options.icon = assetDir + "/art/icon.svg";
    if (options.dataDir.empty()) {
        std::string why;
        options.dataDir = app::userDataFolder(why);
        // Not fatal: the game goes on with dataDir empty.
        if (options.dataDir.empty()) eng::logWarning("record", "no per-user data folder (" + why + "); the record is not kept");
    }

    // The game is read while the window opens, when the library's own file gives the window its
    // shape; else before.
    auto game = std::make_unique<app::LoadedGame>();
    // Fills the very object whose library and registry the host is given below; loading into
    // another would leave the host with empty ones.
    auto load = [&](std::string& why) { return app::loadGame(assetDir, *game, why); };
    sdlhost::SdlHost host(game->library, game->registry, options);
    eng::StageSettings shape;
    // With the stage's shape known, the host gets `load` to call itself. Otherwise the game is
    // loaded first, and a failure there skips host.start. Either way the reason ends up in
    // `error`.
    const bool started = eng::Library::readStage(assetDir + "/library.json", shape) ? host.start(shape, load, error)
                                                                                    : load(error) && host.start(error);
    if (!started) {
        eng::logError("start", error);
        return 1;
    }
    // Only libraries already loaded are kept, so this has to follow a successful start.
    app::keepLibrariesForTheLeakCheck();
    const int status = host.run();
    SDL_Quit();
    return status;
}
