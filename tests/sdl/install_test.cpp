// Installs the game under a fresh prefix with `cmake --install` and plays it from there, from a folder
// that is neither the prefix nor the sources, as on a machine that never had the source tree.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "picture.hpp"
#include "spawn.hpp"
#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The game's environment: nothing naming the asset folder; no display and no audio device needed. The
// window is drawn in software: the GL drivers it would load otherwise keep memory that the leak checker
// reports once SDL unloads them at the end.
std::vector<std::string> gameEnvironment() {
    return sdltest::environmentWith({"LAGOONETTE_ASSET_DIR", "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                     "SDL_RENDER_DRIVER=software", "SDL_FRAMEBUFFER_ACCELERATION=0"});
}

struct Installed {
    sdltest::TempDir dir;
    fs::path root = fs::canonical(dir.path);  // as the game sees its own folder, links resolved
    fs::path prefix = root / "prefix";
    fs::path elsewhere = root / "elsewhere";
    fs::path game = prefix / INSTALL_BIN_DIR / "lagoonette";
    fs::path assets = prefix / INSTALL_ASSET_DIR;
    fs::path out = root / "out.txt";

    Installed() {
        fs::create_directory(elsewhere);
        const pid_t pid = sdltest::start({CMAKE_COMMAND, "--install", BUILD_DIR, "--prefix", prefix.string()}, out, elsewhere,
                                         gameEnvironment());
        EXPECT_EQ(sdltest::waitFor(pid, 120s), 0) << output();
    }
    std::string output() const { return sdltest::readFile(out); }

    // Whether the game has its own handler for SIGTERM yet: it sets one up when it opens its window,
    // after it has read its assets.
    static bool catchesTerm(pid_t pid) {
        std::ifstream in("/proc/" + std::to_string(pid) + "/status");
        for (std::string line; std::getline(in, line);)
            if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (SIGTERM - 1)) & 1;
        return false;
    }

    // Starts `program` with the record in `data`, and once the game is up ends it as the system does
    // at log-out. Its exit status; sdltest::kKilledByUs when it never came up or did not end.
    int playUntilUp(const fs::path& program, const fs::path& data) const {
        const pid_t pid = sdltest::start({program.string(), "--data-dir", data.string()}, out, elsewhere, gameEnvironment());
        if (pid < 0) return -1;
        const auto end = std::chrono::steady_clock::now() + 60s;
        while (!catchesTerm(pid)) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            if (std::chrono::steady_clock::now() > end) return sdltest::waitFor(pid, 0ms);
            std::this_thread::sleep_for(10ms);
        }
        kill(pid, SIGTERM);
        return sdltest::waitFor(pid, 30s);
    }
};

TEST(Install, TheGameFindsItsAssetsWhereverItIsStartedFrom) {
    Installed inst;
    ASSERT_TRUE(fs::is_regular_file(inst.game)) << inst.output();
    const struct {
        const char* what;
        fs::path program;
    } cases[] = {
        {"installed", inst.game},
        {"in the build", LAGOONETTE_GAME},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path data = inst.root / c.what;
        EXPECT_EQ(inst.playUntilUp(c.program, data), 0) << inst.output();
        // The game came up far enough to read its record, and missed nothing it looked for.
        EXPECT_TRUE(fs::exists(data / "levels.json")) << inst.output();
        EXPECT_EQ(inst.output().find("cannot load"), std::string::npos) << inst.output();
    }
}

TEST(Install, WithoutItsAssetsTheInstalledGameSaysWhatIsMissingAndStops) {
    Installed inst;
    const struct {
        fs::path moved;
        std::string says;
    } cases[] = {
        {inst.assets, "no assets in " + inst.assets.string() + "; install the game or give --assets DIR"},
        {inst.assets / "library.json", (inst.assets / "library.json").string() + ": cannot be read"},
        {inst.assets / "level_table.json", (inst.assets / "level_table.json").string() + ": cannot be read"},
        {inst.assets / "lang" / "main_EN.txt", (inst.assets / "lang" / "main_EN.txt").string() + ": cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moved.string());
        fs::path away = c.moved;
        away += ".away";
        fs::rename(c.moved, away);
        // Not the source tree's assets, nor any other folder: a message and the status for a failed start.
        EXPECT_EQ(inst.playUntilUp(inst.game, inst.root / "data"), 1);
        EXPECT_NE(inst.output().find(c.says), std::string::npos) << inst.output();
        fs::rename(away, c.moved);
    }
}

TEST(Install, EveryAssetButTheEditorsNotesIsInstalledAsItIs) {
    Installed inst;
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(GAME_ASSET_DIR)) {
        if (!e.is_regular_file()) continue;
        const fs::path installed = inst.assets / fs::relative(e.path(), GAME_ASSET_DIR);
        if (e.path().extension() == ".md") {
            EXPECT_FALSE(fs::exists(installed)) << installed;
            continue;
        }
        ++files;
        EXPECT_TRUE(fs::is_regular_file(installed)) << installed;
        if (sdltest::readFile(installed) != sdltest::readFile(e.path())) ADD_FAILURE() << installed << " differs";
    }
    EXPECT_GT(files, 100);
}

TEST(Install, TheMenuEntryStartsTheInstalledGameWithItsIcon) {
    Installed inst;
    std::ifstream in(inst.prefix / INSTALL_DATA_DIR / "applications" / "lagoonette.desktop");
    ASSERT_TRUE(in) << inst.output();
    std::string exec, icon, categories;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("Exec=", 0) == 0) exec = line.substr(5);
        if (line.rfind("Icon=", 0) == 0) icon = line.substr(5);
        if (line.rfind("Categories=", 0) == 0) categories = line.substr(11);
    }
    EXPECT_EQ(inst.prefix / INSTALL_BIN_DIR / exec, inst.game);
    EXPECT_EQ(categories.rfind("Game;", 0), 0u) << categories;
    const fs::path icons = inst.prefix / INSTALL_DATA_DIR / "icons" / "hicolor";
    EXPECT_TRUE(fs::is_regular_file(icons / "scalable" / "apps" / (icon + ".svg")));
    for (int size : {48, 128, 256}) {
        const std::string dim = std::to_string(size) + "x" + std::to_string(size);
        sdltest::Picture png(icons / dim / "apps" / (icon + ".png"));
        ASSERT_NE(png.s, nullptr) << dim;
        EXPECT_EQ(png.s->w, size);
        EXPECT_EQ(png.s->h, size);
    }
}

}  // namespace
