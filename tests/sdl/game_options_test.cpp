// The game program's command line and where it keeps its record: the options in both their forms,
// the usage errors, and the per-user data folder chosen by the XDG rules when no folder is given.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "spawn.hpp"
#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(GameOptions, TheVersionTheHelpAndTheUsageErrors) {
    sdltest::TempDir dir;
    const fs::path out = dir.path / "out.txt";
    const struct {
        std::vector<std::string> args;
        int status;
        std::string says;
    } cases[] = {
        {{"--version"}, 0, "lagoonette " GAME_VERSION "\n"},
        {{"--help"}, 0, "--data-dir=DIR"},
        {{"-h"}, 0, "--version"},
        // An empty folder is a mistake to tell, not a quiet fall-back on the default folder.
        {{"--data-dir", ""}, 2, "lagoonette: --data-dir needs a folder\n"},
        {{"--data-dir="}, 2, "lagoonette: --data-dir needs a folder\n"},
        {{"--assets", ""}, 2, "lagoonette: --assets needs a folder\n"},
        {{"--windowed=yes"}, 2, "lagoonette: --windowed takes no value\n"},
        {{"--bogus"}, 2, "lagoonette: unknown option --bogus\n"},
        {{"levels"}, 2, "lagoonette: unexpected argument levels\n"},
        // The one-word form reaches the game as the two-word one does.
        {{"--assets=/nonexistent"}, 1, "/nonexistent/library.json: cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        std::vector<std::string> args{LAGOONETTE_GAME};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const pid_t pid = sdltest::start(args, out, dir.path, sdltest::gameEnvironment());
        ASSERT_GT(pid, 0);
        EXPECT_EQ(sdltest::waitFor(pid, 60s), c.status);
        const std::string said = sdltest::readFile(out);
        if (c.args.front() == "--version") EXPECT_EQ(said, c.says);
        else EXPECT_NE(said.find(c.says), std::string::npos) << said;
    }
}

TEST(GameOptions, TheRecordIsKeptWhereTheOptionOrTheXdgRulesSay) {
    sdltest::TempDir dir;
    const fs::path root = fs::canonical(dir.path), home = root / "home", elsewhere = root / "elsewhere";
    fs::create_directories(home);
    fs::create_directories(elsewhere);
    const fs::path homeFolder = home / ".local/share/Lagoonette/lagoonette";
    const struct {
        const char* what;
        std::vector<std::string> args;
        std::string xdgDataHome;  // "NAME" alone: not set
        fs::path record;
    } cases[] = {
        {"--data-dir=DIR", {"--data-dir=" + (root / "given").string()}, "XDG_DATA_HOME=" + (root / "xdg").string(), root / "given"},
        {"an absolute XDG_DATA_HOME", {}, "XDG_DATA_HOME=" + (root / "xdg").string(), root / "xdg/Lagoonette/lagoonette"},
        {"no XDG_DATA_HOME", {}, "XDG_DATA_HOME", homeFolder},
        // Not the root's folder, nor one under wherever the game was started from.
        {"an empty XDG_DATA_HOME", {}, "XDG_DATA_HOME=", homeFolder},
        {"a relative XDG_DATA_HOME", {}, "XDG_DATA_HOME=rel", homeFolder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path out = root / "out.txt";
        std::vector<std::string> args{LAGOONETTE_GAME, "--assets=" + std::string(GAME_ASSET_DIR)};
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(sdltest::playUntilUp(args, out, elsewhere, sdltest::gameEnvironment({"HOME=" + home.string(), c.xdgDataHome})), 0)
            << sdltest::readFile(out);
        EXPECT_TRUE(fs::is_regular_file(c.record / "levels.json")) << "no record in " << c.record << "\n" << sdltest::readFile(out);
        EXPECT_FALSE(fs::exists(elsewhere / "rel"));
        fs::remove_all(root / "given");
        fs::remove_all(root / "xdg");
        fs::remove_all(home / ".local");
    }
}

}  // namespace
