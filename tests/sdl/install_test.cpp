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

using sdltest::gameEnvironment;

// Every test here builds its own, so an install that one test takes apart is not seen by the next.
// Keep the order of the members: each path is initialised from those above it, and all of them
// hang on `dir`.
struct Installed {
    sdltest::TempDir dir;
    fs::path root = fs::canonical(dir.path);  // as the game sees its own folder, links resolved
    fs::path prefix = root / "prefix";
    fs::path elsewhere = root / "elsewhere";
    fs::path game = prefix / INSTALL_BIN_DIR / "lagoonette";
    fs::path assets = prefix / INSTALL_ASSET_DIR;
    fs::path out = root / "out.txt";

    Installed() {
        // The child is started in this folder, so it has to exist first; the prefix is left for
        // the install to make.
        fs::create_directory(elsewhere);
        const pid_t pid = sdltest::start({CMAKE_COMMAND, "--install", BUILD_DIR, "--prefix", prefix.string()}, out, elsewhere,
                                         gameEnvironment());
        // An EXPECT, since gtest's ASSERT macros cannot be used in a constructor. A failed install
        // therefore does not stop the test here, and the tests print output() to show why later
        // checks fail.
        EXPECT_EQ(sdltest::waitFor(pid, 120s), 0) << output();
    }
    // Read anew on each call: the install and then the game runs write to the same file, so after
    // playUntilUp it tells of the game.
    std::string output() const { return sdltest::readFile(out); }

    // Starts `program` with the record in `data`, and once the game is up ends it as the system does
    // at log-out. Its exit status; sdltest::kKilledByUs when it never came up or did not end.
    int playUntilUp(const fs::path& program, const fs::path& data) const {
        return sdltest::playUntilUp({program.string(), "--data-dir", data.string()}, out, elsewhere, gameEnvironment());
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
        // A folder for each case, so that the record left by the first game cannot pass for the
        // second's. Its name may hold spaces, as in "in the build".
        const fs::path data = inst.root / c.what;
        EXPECT_EQ(inst.playUntilUp(c.program, data), 0) << inst.output();
        // The game came up far enough to read its record, and missed nothing it looked for.
        EXPECT_TRUE(fs::exists(data / "levels.json")) << inst.output();
        EXPECT_EQ(inst.output().find("cannot load"), std::string::npos) << inst.output();
    }
}

TEST(Install, WithoutItsAssetsTheInstalledGameSaysWhatIsMissingAndStops) {
    Installed inst;
    // The first case takes away the whole folder, the others one file in it, each with the message
    // that names what is gone.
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
        // `+=` adds to the name itself, where `/=` would add a folder level: library.json becomes
        // library.json.away beside it.
        away += ".away";
        fs::rename(c.moved, away);
        // Not the source tree's assets, nor any other folder: a message and the status for a failed start.
        EXPECT_EQ(inst.playUntilUp(inst.game, inst.root / "data"), 1);
        EXPECT_NE(inst.output().find(c.says), std::string::npos) << inst.output();
        // Put back before the next case, which needs all but its own file in place. The checks
        // above are EXPECTs so that a failed one still gets here.
        fs::rename(away, c.moved);
    }
}

TEST(Install, EveryAssetButTheEditorsNotesIsInstalledAsItIs) {
    Installed inst;
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(GAME_ASSET_DIR)) {
        if (!e.is_regular_file()) continue;
        // The same place below the installed folder: lang/main_EN.txt in the sources is looked for
        // as lang/main_EN.txt under inst.assets.
        const fs::path installed = inst.assets / fs::relative(e.path(), GAME_ASSET_DIR);
        if (e.path().extension() == ".md") {
            EXPECT_FALSE(fs::exists(installed)) << installed;
            continue;
        }
        ++files;
        EXPECT_TRUE(fs::is_regular_file(installed)) << installed;
        // Compared by hand, as EXPECT_EQ would print both files whole when they differ.
        if (sdltest::readFile(installed) != sdltest::readFile(e.path())) ADD_FAILURE() << installed << " differs";
    }
    // With an empty source folder the loop would check nothing and pass. The .md files are not
    // counted.
    EXPECT_GT(files, 100);
}

TEST(Install, TheMenuEntryStartsTheInstalledGameWithItsIcon) {
    Installed inst;
    std::ifstream in(inst.prefix / INSTALL_DATA_DIR / "applications" / "lagoonette.desktop");
    ASSERT_TRUE(in) << inst.output();
    std::string exec, icon, categories;
    for (std::string line; std::getline(in, line);) {
        // rfind(..., 0) matches at the start of the line only, so "TryExec=" is not taken for
        // "Exec=". The number given to substr is the length of the key with its "=".
        if (line.rfind("Exec=", 0) == 0) exec = line.substr(5);
        if (line.rfind("Icon=", 0) == 0) icon = line.substr(5);
        if (line.rfind("Categories=", 0) == 0) categories = line.substr(11);
    }
    // Holds for the bare program name, or for its full path, since an absolute right side replaces
    // the left one. An argument after the name would make the paths differ.
    EXPECT_EQ(inst.prefix / INSTALL_BIN_DIR / exec, inst.game);
    EXPECT_EQ(categories.rfind("Game;", 0), 0u) << categories;
    const fs::path icons = inst.prefix / INSTALL_DATA_DIR / "icons" / "hicolor";
    // The entry gives the icon's bare name; folder and extension are added here, as in
    // 48x48/apps/NAME.png.
    EXPECT_TRUE(fs::is_regular_file(icons / "scalable" / "apps" / (icon + ".svg")));
    for (int size : {48, 128, 256}) {
        const std::string dim = std::to_string(size) + "x" + std::to_string(size);
        sdltest::Picture png(icons / dim / "apps" / (icon + ".png"));
        // Stops here because the size checks below read through the pointer.
        ASSERT_NE(png.s, nullptr) << dim;
        EXPECT_EQ(png.s->w, size);
        EXPECT_EQ(png.s->h, size);
    }
}

}  // namespace

namespace {

// What `program args` printed, standard output and error together; empty when it did not exit 0.
std::string outputOf(std::vector<std::string> args, const fs::path& cwd) {
    const fs::path out = cwd / "output.txt";
    const pid_t pid = sdltest::start(std::move(args), out, cwd, gameEnvironment());
    // The start is tested first, so that nothing waits for a process that never began.
    if (pid < 0 || sdltest::waitFor(pid, 60s) != 0) return {};
    return sdltest::readFile(out);
}

TEST(Install, TheManualPageTellsEveryOptionTheFilesAndTheEnvironment) {
    Installed inst;
    const fs::path gzip = sdltest::findProgram("gzip");
    ASSERT_FALSE(gzip.empty());
    // With -dc gzip writes the text to its output and leaves the installed file as it is.
    std::string page = outputOf({gzip.string(), "-dc", (inst.prefix / INSTALL_MAN_DIR / "man6" / "lagoonette.6.gz").string()}, inst.elsewhere);
    ASSERT_FALSE(page.empty()) << "no manual page lagoonette(6) in " << inst.prefix;
    EXPECT_EQ(page.rfind(".TH LAGOONETTE 6 ", 0), 0u) << page.substr(0, 80);
    // The page spells a dash "\-".
    std::string plain;
    // At "\-" the index steps onto the dash, which is then copied: "\-\-help" becomes "--help".
    // Other backslashes stay. At the last character compare() takes just the one that is left.
    for (std::size_t i = 0; i < page.size(); ++i) {
        if (page.compare(i, 2, "\\-") == 0) ++i;
        plain += page[i];
    }
    page = std::move(plain);
    const std::string help = outputOf({inst.game.string(), "--help"}, inst.elsewhere);
    int options = 0;
    // An option counts where two spaces stand before its dashes. In "  --data-dir=DIR" found at 0,
    // the "=" is at 12, so 12 - 0 - 2 = 10 characters are taken: "--data-dir". Moving on by 2
    // keeps the same match from being found again.
    for (std::size_t at = 0; (at = help.find("  --", at)) != std::string::npos; ++options) {
        const std::string option = help.substr(at + 2, help.find_first_of(" \n=", at + 2) - at - 2);
        EXPECT_NE(page.find(option), std::string::npos) << "the manual page leaves out " << option;
        at += 2;
    }
    // outputOf gives an empty text when the help fails, and the loop would then pass without
    // checking an option.
    EXPECT_GE(options, 5) << help;
    // Looked for as written, the /usr/share path too, though this install lies under another
    // prefix.
    for (const char* named : {"levels.json", "Lagoonette/lagoonette", "/usr/share/lagoonette/assets", "LAGOONETTE_ASSET_DIR",
                              "XDG_DATA_HOME", "EXIT STATUS"})
        EXPECT_NE(page.find(named), std::string::npos) << "the manual page leaves out " << named;
}

TEST(Install, TheCopyrightTheChangelogAndTheSoftwareCentresEntryComeWithTheGame) {
    Installed inst;
    const fs::path doc = inst.prefix / INSTALL_DOC_DIR, share = inst.prefix / INSTALL_DATA_DIR;
    EXPECT_EQ(sdltest::readFile(doc / "copyright").rfind("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n", 0), 0u)
        << "no machine-readable copyright file in " << doc;
    const std::string changelog = outputOf({sdltest::findProgram("gzip").string(), "-dc", (doc / "changelog.gz").string()}, inst.elsewhere);
    EXPECT_EQ(changelog.rfind("lagoonette (" GAME_VERSION ") ", 0), 0u) << "the changelog's last entry is not this version:\n" << changelog;

    const fs::path metainfo = share / "metainfo" / "org.example.lagoonette.metainfo.xml";
    // Searched as plain text, not parsed as XML, so the spacing and the order of attributes in the
    // file matter to the checks below.
    const std::string entry = sdltest::readFile(metainfo);
    EXPECT_NE(entry.find("<id>org.example.lagoonette</id>"), std::string::npos) << entry;
    EXPECT_NE(entry.find("<content_rating type=\"oars-1.1\""), std::string::npos) << entry;
    EXPECT_NE(entry.find("<release version=\"" GAME_VERSION "\""), std::string::npos) << "no release " GAME_VERSION " in\n" << entry;
    const std::string launchable = "<launchable type=\"desktop-id\">";
    const std::size_t at = entry.find(launchable);
    ASSERT_NE(at, std::string::npos) << entry;
    // What stands between the end of the tag and the next "<", the name of a file in the
    // applications folder.
    const std::string desktopId = entry.substr(at + launchable.size(), entry.find('<', at + launchable.size()) - at - launchable.size());
    EXPECT_TRUE(fs::is_regular_file(share / "applications" / desktopId)) << "the entry launches " << desktopId << ", which is not installed";
    const fs::path appstreamcli = sdltest::findProgram("appstreamcli");
    // Comes after the checks that need no tool, so that they run on a machine without it; the skip
    // leaves the test at once.
    if (appstreamcli.empty()) GTEST_SKIP() << "appstreamcli is not installed (scripts/setup installs appstream)";
    const fs::path out = inst.root / "validate.txt";
    // --no-net keeps the result from depending on a network connection.
    const pid_t pid = sdltest::start({appstreamcli.string(), "validate", "--no-net", "--pedantic", "--strict", metainfo.string()}, out,
                                     inst.elsewhere, gameEnvironment());
    EXPECT_EQ(sdltest::waitFor(pid, 60s), 0) << sdltest::readFile(out);
}

}  // namespace
