// lagoonette-shot: runs the game offscreen with a virtual clock, by a script, and writes pictures.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "engine/log.hpp"
#include "command_line.hpp"
#include "game_launch.hpp"
#include "shot_script.hpp"

namespace {

const char* const kUsage =
    "usage: lagoonette-shot [--size WxH] [--data-dir DIR] [--assets DIR] [SCRIPT]\n"
    "Runs the game offscreen, one frame per tick, seeded, and reads commands from SCRIPT\n"
    "(or standard input), one a line:\n"
    "  tick N        N frame ticks          wait MS      ticks until MS milliseconds passed\n"
    "  press PATH    press a clip by its path from the main clip (play_btn, cont_mc.level1.char_mc)\n"
    "  press X Y     press at a point in design units               release   release the press\n"
    "  key back      the back key           deactivate / activate   the application's events\n"
    "  seed N        seed the random numbers                        shot FILE.png   write a picture\n"
    "  --size WxH     the picture's size in pixels (default: the stage's)\n"
    "  --data-dir DIR read and keep the record in DIR (default: an empty record, not kept)\n"
    "  --assets DIR   read the game's assets from DIR (also $LAGOONETTE_ASSET_DIR)\n"
    "An option's value may also follow an equals sign, as in --size=WxH.\n";

// The value text ends the parser's message: "--size needs WxH, as in 1280x720".
const app::OptionSpec kOptions[] = {
    {"size", "WxH, as in 1280x720"}, {"data-dir", "a folder"}, {"assets", "a folder"}, {"help", nullptr, 'h'},
};

// True for two whole numbers from 1 to 8192 joined by "x". On false `w` and `h` may already have
// been written, so the caller must not go on with them.
bool parseSize(const std::string& s, int& w, int& h) {
    const auto x = s.find('x');
    if (x == std::string::npos) return false;
    try {
        // stoi stops at the first character that is not part of the number, so the counts it used
        // show leftovers. For "1280x720" x is 4, a is 4 and b is 3, which equals 8 - 4 - 1. For
        // "1280x720p" b is still 3 but 4 characters follow the "x", so it is refused. A missing or
        // overflowing number throws and is refused below.
        std::size_t a = 0, b = 0;
        w = std::stoi(s.substr(0, x), &a);
        h = std::stoi(s.substr(x + 1), &b);
        return a == x && b == s.size() - x - 1 && w > 0 && h > 0 && w <= 8192 && h <= 8192;
    } catch (...) {
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    sdlhost::HostOptions options;
    options.offscreen = true;
    // Set before anything here can log, so that messages carry this program's name.
    eng::setLogProgram("lagoonette-shot");
    std::string assets, scriptFile;
    app::CommandLine given;
    std::string error;
    if (!app::parseCommandLine(argc, argv, kOptions, given, error))
        return std::cerr << "lagoonette-shot: " << error << "\n" << kUsage, 2;
    if (given.operands.size() > 1) return std::cerr << "lagoonette-shot: one script only\n" << kUsage, 2;
    if (!given.operands.empty()) scriptFile = given.operands.front();
    for (const app::GivenOption& o : given.options) {
        if (o.name == "help") return std::cout << kUsage, 0;
        // Without --size the width and height keep the defaults of HostOptions.
        if (o.name == "size" && !parseSize(o.value, options.width, options.height))
            return std::cerr << "lagoonette-shot: --size takes WxH, as in 1280x720\n", 2;
        if (o.name == "data-dir") options.dataDir = o.value;
        if (o.name == "assets") assets = o.value;
    }
    // No display and no loudspeaker: the offscreen driver and a silent audio device.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The last argument, 1, replaces a value already in the environment. Both must be set before
    // SDL opens its video and audio.
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    const std::string assetDir = app::findAssetDir(assets, error);
    // The game is read completely before the host is made, unlike in the window program. A missing
    // folder gives null as well, so one branch reports either failure.
    auto game = assetDir.empty() ? nullptr : app::loadGame(assetDir, error);
    if (!game) {
        eng::logError("start", error);
        return 1;
    }
    sdlhost::SdlHost host(game->library, game->registry, options);
    if (!host.start(error)) {
        eng::logError("start", error);
        return 1;
    }
    // The script's result becomes the exit status: 0, 1 or 2.
    if (scriptFile.empty() || scriptFile == "-") return app::runShotScript(host, std::cin, std::cerr);
    // Opened only once the host has started, so a wrong script name is reported after the game has
    // been loaded.
    std::ifstream in(scriptFile);
    if (!in) {
        eng::logError("script", "cannot read " + scriptFile);
        return 1;
    }
    return app::runShotScript(host, in, std::cerr);
}
