// Runs lagoonette-shot as a reviewer would, offscreen, and looks at the pictures it writes.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "picture.hpp"
#include "spawn.hpp"
#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

// A folder with the fixture scene and the game's own settings, level table and language tables.
struct Scene {
    sdltest::TempDir dir;
    fs::path assets = dir.path / "assets";
    Scene() {
        fs::create_directory(assets);
        for (const char* f : {"library.json", "sun.svg", "half.svg"}) fs::copy_file(fs::path(SDL_FIXTURE_DIR) / f, assets / f);
        fs::create_directory_symlink(fs::path(GAME_ASSET_DIR) / "lang", assets / "lang");
        for (const char* f : {"settings.json", "level_table.json"}) fs::create_symlink(fs::path(GAME_ASSET_DIR) / f, assets / f);
    }
    int shoot(const std::string& script, std::vector<std::string> extra = {}) {
        sdltest::writeFile(dir.path / "script.txt", script);
        std::vector<std::string> args{LAGOONETTE_SHOT, "--assets", assets.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        args.push_back((dir.path / "script.txt").string());
        return sdltest::run(args, dir.path / "err.txt");
    }
    std::string err() const { return sdltest::readFile(dir.path / "err.txt"); }
};

TEST(Shot, DrawsTheSceneWithLatinArabicAndJapaneseText) {
    Scene scene;
    const fs::path png = scene.dir.path / "scene.png";
    ASSERT_EQ(scene.shoot("# the first frame\ntick 2\nshot " + png.string() + "\n", {"--size", "800x600"}), 0) << scene.err();
    sdltest::Picture pic(png);
    ASSERT_NE(pic.s, nullptr);
    ASSERT_EQ(pic.s->w, 800);
    ASSERT_EQ(pic.s->h, 600);
    // Each text in its colour, in its band, where its alignment puts it.
    const int latin = pic.near({40, 20, 350, 60}, 0x202830);
    const int arabicRight = pic.near({400, 110, 340, 60}, 0xa02040);
    const int arabicLeft = pic.near({40, 110, 340, 60}, 0xa02040);
    const int japanese = pic.near({40, 200, 700, 60}, 0x205080);
    EXPECT_GT(latin, 300);
    EXPECT_GT(arabicRight, 300);
    EXPECT_EQ(arabicLeft, 0);
    EXPECT_GT(japanese, 500);
    // The rounded card: its middle is filled, its very corner shows the background.
    EXPECT_EQ(pic.at(160, 420), 0xe04070u);
    EXPECT_EQ(pic.at(61, 361), 0x0b4f6cu);
    // A picture and its mirror image: red on the left, then blue, then blue, then red.
    EXPECT_EQ(pic.at(320, 550), 0xff0000u);
    EXPECT_EQ(pic.at(380, 550), 0x0000ffu);
    EXPECT_EQ(pic.at(420, 550), 0x0000ffu);
    EXPECT_EQ(pic.at(480, 550), 0xff0000u);
    // The SVG sun, drawn at its size.
    EXPECT_EQ(pic.near({640, 390, 70, 70}, 0xffc83c, 10), 70 * 70);
}

TEST(Shot, StretchesToTheAskedSizeAndWritesOnePicturePerShot) {
    Scene scene;
    const fs::path a = scene.dir.path / "a.png", b = scene.dir.path / "b.png";
    ASSERT_EQ(scene.shoot("shot " + a.string() + "\nwait 500\npress 100 400\nrelease\nkey back\n", {"--size", "400x150"}), 0)
        << scene.err();
    sdltest::Picture pa(a);
    ASSERT_NE(pa.s, nullptr);
    EXPECT_EQ(pa.s->w, 400);
    EXPECT_EQ(pa.s->h, 150);
    // The card (design 60..260 by 360..480) lands at a half across and a quarter down.
    EXPECT_EQ(pa.at(80, 105), 0xe04070u);
    // The back key with nobody to catch it ends the game; a line after it is skipped and said so.
    EXPECT_EQ(scene.shoot("key back\nshot " + b.string() + "\n"), 1);
    EXPECT_FALSE(fs::exists(b));
    EXPECT_NE(scene.err().find("ended"), std::string::npos) << scene.err();
}

TEST(Shot, BadScriptLinesAndOptionsAreReportedWithTheirLine) {
    Scene scene;
    struct Case {
        std::string script;
        std::vector<std::string> extra;
        int status;
        const char* says;
    } cases[] = {
        {"tick 1\njump 3\n", {}, 2, "line 2"},
        {"tick -4\n", {}, 2, "line 1"},
        {"press 10\n", {}, 1, "no clip"},
        {"press nowhere.at_all\n", {}, 1, "no clip at \"nowhere.at_all\""},
        {"press 1 y\n", {}, 2, "line 1"},
        {"key home\n", {}, 2, "line 1"},
        {"shot " + (scene.dir.path / "no/such/folder/x.png").string() + "\n", {}, 1, "cannot write"},
        {"tick 1\n", {"--size", "wide"}, 2, "--size"},
        {"tick 1\n", {"--bogus"}, 2, "unknown option"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scene.shoot(c.script, c.extra), c.status) << c.script;
        EXPECT_NE(scene.err().find(c.says), std::string::npos) << c.script << "\n" << scene.err();
    }
}

TEST(Shot, TheRealGameStartsOffscreen) {
    sdltest::TempDir dir;
    const fs::path png = dir.path / "game.png";
    sdltest::writeFile(dir.path / "script.txt", "tick 120\nwait 1000\nshot " + png.string() + "\n");
    ASSERT_EQ(sdltest::run({LAGOONETTE_SHOT, "--assets", GAME_ASSET_DIR, "--data-dir", (dir.path / "data").string(), (dir.path / "script.txt").string()},
                  dir.path / "err.txt"),
              0)
        << sdltest::readFile(dir.path / "err.txt");
    sdltest::Picture pic(png);
    ASSERT_NE(pic.s, nullptr);
    EXPECT_EQ(pic.s->w, 1280);
    EXPECT_EQ(pic.s->h, 720);
}

}  // namespace
