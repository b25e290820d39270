// The main clip's layout holds what the code reaches by name, on the frames it reaches it, and
// every picture it names is in the assets.
#include <gtest/gtest.h>

#include <filesystem>

#include "shell_steps.hpp"

using gametest::Game;
using namespace shelltest;

TEST(Layout, EveryPictureNamedByTheLibraryExists) {
    const eng::Library& lib = gametest::SharedAssets::get().library;
    for (const auto& [name, symbol] : lib.symbols()) {
        for (const eng::Graphic& gr : symbol.graphics) {
            // A graphic without a picture has no file to find, and joining an empty name to the
            // asset folder would give the folder itself, which is not a regular file.
            if (gr.image.empty()) continue;
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(lib.assetDir()) / gr.image)) << name << ": " << gr.image;
        }
    }
}

// One game is moved from frame to frame by gotoAndStop, without playing, so each list names what
// must be there as soon as the main clip stands on that frame.
TEST(Layout, EachScreenHoldsTheClipsTheCodeDrives) {
    Game g;
    g.start();
    auto expectAll = [&](const std::string& screen, std::initializer_list<const char*> paths) {
        // With an empty list, as for frame 2, this loop checks nothing and only the quit dialog
        // checks below apply.
        for (const char* p : paths) EXPECT_NE(g.host->clip(p), nullptr) << screen << ": " << p;
        // The quit dialog and its three texts are on every screen.
        for (const char* p : {"gamesClose_mc.aru", "gamesClose_mc.yes_btn", "gamesClose_mc.no_btn"}) {
            eng::Clip* c = g.host->clip(p);
            // The test for c comes first so that a missing clip is reported as a failure instead
            // of being dereferenced.
            EXPECT_TRUE(c && c->textField("txt")) << screen << ": " << p << ".txt";
        }
        // Drawn above everything else of the main clip.
        EXPECT_EQ(g.main().children().back()->name(), "gamesClose_mc") << screen;
    };
    g.host->tick();
    expectAll("preloader", {"preloader"});
    g.main().gotoAndStop(2);
    expectAll("frame 2", {});
    g.main().gotoAndStop("start");
    expectAll("title", {"play_btn", "more_btn", "mute_mc", "combobox", "langbox", "langbox.lb33", "gamesPanel_mc"});
    EXPECT_NE(g.host->clip("title1")->textField("txt"), nullptr);
    EXPECT_EQ(g.host->clip("mute_mc")->totalFrames(), 2);
    g.main().gotoAndStop("select_page1");
    expectAll("instructions", {"play_btn1"});
    g.main().gotoAndStop("select_page");
    expectAll("level select", {"comm.comlevel", "nextlevel", "prevlevel", "playAgain", "mute_mc"});
    for (int i = 1; i <= 33; ++i) {
        // The star carries its button's number, so button 7 is leve7 and holds star7. The button
        // has 2 frames, 1 for closed and 2 for open; the star has 4 because its frame number is
        // the rating.
        const std::string b = "comm.comlevel.leve" + std::to_string(i);
        ASSERT_NE(g.host->clip(b), nullptr) << b;
        EXPECT_EQ(g.host->clip(b)->totalFrames(), 2) << b;
        ASSERT_NE(g.host->clip(b + ".star" + std::to_string(i)), nullptr) << b;
        EXPECT_EQ(g.host->clip(b + ".star" + std::to_string(i))->totalFrames(), 4) << b;
    }
    g.main().gotoAndStop("gamepage1");
    expectAll("game page", {"cont_mc", "levelfail.try_btn", "timeUp_mc", "stage_mc", "bigchar.black", "bigchar.char_mc",
                            "bigchar.d1.d", "bigchar.rate_mc", "bigchar.nextbtn"});
    eng::Clip* scene = g.host->clip("bigchar");
    EXPECT_EQ(scene->totalFrames(), 3);
    // The scene has to be on frame 3 before the lookups, which are relative to it and include the
    // second pair, char_mc1 and d2.d.
    scene->gotoAndStop(3);
    for (const char* p : {"char_mc", "char_mc1", "d1.d", "d2.d"}) EXPECT_NE(scene->find(p), nullptr) << "reward frame 3: " << p;
    EXPECT_EQ(scene->find("d1.d")->totalFrames(), 4);
}

// The panels wait off the stage until a level brings them in; the spots they come to are on it.
TEST(Layout, PanelsStartOffTheStage) {
    Game g;
    toLevelSelect(g);
    // Going to the frame directly picks no level, so nothing has brought a panel in when the
    // bounds are taken.
    g.main().gotoAndStop("gamepage1");
    g.host->tick();
    for (const char* p : {"levelfail", "timeUp_mc", "stage_mc", "bigchar"}) {
        eng::Rect b = g.host->clip(p)->boundsOnStage();
        EXPECT_FALSE(b.overlaps(eng::Rect{0, 0, 1280, 720})) << p;
    }
    eng::Rect d = g.host->clip("gamesClose_mc")->boundsOnStage();
    // Either being off the stage or being hidden is enough for the quit dialog; the panels above
    // have to be off it whatever their visible flag says.
    EXPECT_FALSE(d.overlaps(eng::Rect{0, 0, 1280, 720}) && g.host->clip("gamesClose_mc")->visible);
    // gamesPanel_mc may be absent on this frame, which passes; if it is there, it must lie off the
    // stage.
    EXPECT_FALSE(g.host->clip("gamesPanel_mc") && g.host->clip("gamesPanel_mc")->boundsOnStage().overlaps(eng::Rect{0, 0, 1280, 720}));
}
