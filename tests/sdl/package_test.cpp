// The Debian package that scripts/package makes (scripts/test makes it before the tests run):
// clean under lintian, and the game in it plays from where the package puts it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "spawn.hpp"
#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The package's file; empty when none has been made.
fs::path madePackage() {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(PACKAGE_DIR, ec))
        if (e.path().extension() == ".deb") return e.path();
    return {};
}

#define REQUIRE_PACKAGE(deb)                                                                                          \
    const fs::path deb = madePackage();                                                                               \
    if (deb.empty()) GTEST_SKIP() << "no package in " PACKAGE_DIR " (scripts/package makes it; scripts/test runs it)"

TEST(Package, LintianHasNothingToSayAboutIt) {
    REQUIRE_PACKAGE(deb);
    const fs::path lintian = sdltest::findProgram("lintian");
    if (lintian.empty()) GTEST_SKIP() << "lintian is not installed (scripts/setup installs it)";
    sdltest::TempDir dir;
    const fs::path out = dir.path / "lintian.txt";
    // Its notes too (-I): the hardening it looks for in the program is among them.
    const pid_t pid = sdltest::start({lintian.string(), "-I", "--fail-on", "error,warning,info", deb.string()}, out, dir.path,
                                     sdltest::environmentWith({}));
    ASSERT_GT(pid, 0);
    EXPECT_EQ(sdltest::waitFor(pid, 240s), 0) << sdltest::readFile(out);
    std::string said = sdltest::readFile(out);
    // lintian's own remark on being run as root is no finding about the package.
    if (const auto at = said.find("running with root privileges is not recommended!"); at != std::string::npos)
        said.erase(at, said.find('\n', at) == std::string::npos ? std::string::npos : said.find('\n', at) - at + 1);
    EXPECT_EQ(said, "") << deb;
}

TEST(Package, TheGameInItPlaysFromGamesAndItsMenuEntryNamesIt) {
    REQUIRE_PACKAGE(deb);
    sdltest::TempDir dir;
    const fs::path root = fs::canonical(dir.path), tree = root / "tree", out = root / "out.txt";
    fs::create_directory(tree);
    ASSERT_EQ(sdltest::waitFor(sdltest::start({sdltest::findProgram("dpkg-deb").string(), "-x", deb.string(), tree.string()}, out, root,
                                              sdltest::environmentWith({})),
                               120s),
              0)
        << sdltest::readFile(out);
    const fs::path game = tree / "usr/games/lagoonette";
    ASSERT_TRUE(fs::is_regular_file(game)) << "the game is not in /usr/games";
    EXPECT_FALSE(fs::exists(tree / "usr/bin"));
    // The menu entry starts it by the name found on the PATH, which holds /usr/games on Debian.
    std::string exec;
    const std::string desktop = sdltest::readFile(tree / "usr/share/applications/lagoonette.desktop");
    if (const auto at = desktop.find("\nExec="); at != std::string::npos) exec = desktop.substr(at + 6, desktop.find('\n', at + 1) - at - 6);
    EXPECT_TRUE(exec == "lagoonette" || exec == "/usr/games/lagoonette") << exec;
    // Moved elsewhere whole, it finds its assets beside itself, and plays.
    EXPECT_EQ(sdltest::playUntilUp({game.string(), "--data-dir", (root / "data").string()}, out, root, sdltest::gameEnvironment()), 0)
        << sdltest::readFile(out);
    EXPECT_TRUE(fs::is_regular_file(root / "data" / "levels.json")) << sdltest::readFile(out);
}

}  // namespace
