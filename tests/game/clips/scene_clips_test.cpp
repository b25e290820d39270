// The scene clips' frame scripts: watchers coming back to rest, self-turning watchers and watch
// cues reporting to their level, and what a cue of a level no longer played reaches.
#include <gtest/gtest.h>

#include <memory>

#include "game/game.hpp"
#include "game/levels/level_template.hpp"
#include "game/shell/main.hpp"
#include "game_fixture.hpp"
#include "levels/damaged_layout.hpp"
#include "shell/shell_steps.hpp"

namespace {

// The real game plus a small level in the place of level 33 (not built yet), whose watchers use every watcher class.
class ClipGame {
public:
    // Puts the test level into the game and plays up to it. The layout is completed before it is
    // loaded, and the classes are bound before the host is made from library and registry. The
    // title screen and the level select then lead to the level as they would for a player.
    ClipGame() {
        const gametest::SharedAssets& a = gametest::SharedAssets::get();
        const std::string extra = R"({"include": ["library.json"], "symbols": {
          "t_hit": {"graphics": [{"rect": [-20, -20, 40, 40], "fill": "#ffffff00"}]},
          "t_standing12": {"class": "StandingWatcher", "frames": 12, "children": [{"name": "hit", "symbol": "t_hit"}]},
          "t_standing11": {"class": "StandingWatcher", "frames": 11, "children": [{"name": "hit", "symbol": "t_hit"}]},
          "t_busy": {"class": "BusyWatcher", "frames": 5, "children": [{"name": "hit", "symbol": "t_hit"}]},
          "t_self28": {"class": "SelfTurningWatcher", "frames": 28, "children": [{"name": "hit", "symbol": "t_hit"}]},
          "t_self29": {"class": "SelfTurningWatcher", "frames": 29, "children": [{"name": "hit", "symbol": "t_hit"}]},
          "t_cue_parent": {"class": "WatchCueInLevel", "frames": 28},
          "t_cue_main": {"class": "WatchCue", "frames": 28},
          "t_level": {"class": "clipTestLevel", "frames": 4, "labels": {"play": 1, "try": 4}, "children": [
            {"name": "man1", "symbol": "t_standing12", "x": 100, "y": 600},
            {"name": "man2", "symbol": "t_standing11", "x": 300, "y": 600},
            {"name": "man3", "symbol": "t_busy", "x": 500, "y": 600},
            {"name": "man4", "symbol": "t_self28", "x": 700, "y": 600},
            {"name": "self29", "symbol": "t_self29", "x": 900, "y": 600},
            {"name": "indicator_mc", "symbol": "t_cue_parent", "x": 1477.5, "y": 379},
            {"name": "cue2", "symbol": "t_cue_main", "x": 1477.5, "y": 379}]}}})";
        // Parsed to an object first, so that the parts a level needs besides its watchers can be
        // appended to t_level's children before the whole is turned back into text and loaded.
        nlohmann::json layout = nlohmann::json::parse(extra);
        for (const nlohmann::json& part : leveltest::levelPartsBesideWatchers()) layout["symbols"]["t_level"]["children"].push_back(part);
        std::string error;
        if (!library_.loadText(layout.dump(), GAME_SOURCE_ASSET_DIR, error)) ADD_FAILURE() << error;
        game::registerGame(registry_, a.assets);
        registry_.add("clipTestLevel", [&a](eng::Runtime& rt, const eng::Symbol& s) {
            // A copy of level 6's row: changing the number here leaves the shared table, which
            // other tests read, as it was.
            game::LevelData d = *a.assets.levels.level(6);
            d.number = 33;
            return eng::ClipPtr(new game::LevelTemplate(rt, s, d));
        });
        // The test level stands in for level 33: the game page makes it when level 33 is picked.
        registry_.add("Level33", [](eng::Runtime& rt, const eng::Symbol&) {
            // The page asks for the class Level33 but gets a clip built from the symbol t_level,
            // so the name is set by hand to the "level" plus number form that path lookups use.
            eng::ClipPtr made = rt.create("t_level");
            made->setName("level33");
            return made;
        });
        host = std::make_unique<headless::HeadlessHost>(library_, registry_, 1);
        host->showRoot();
        // About 130 ticks are expected, 100 for the preloader and 30 for the one second delay; the
        // bound of 400 keeps a title that never comes from hanging the suite.
        for (int i = 0; i < 400 && main().currentLabel() != "start"; ++i) host->tick();
        host->tap("play_btn");
        host->tap("play_btn1");
        shelltest::pickLevel(*this, 33);
        host->tick(2);
    }
    game::MainClip& main() { return *static_cast<game::MainClip*>(host->mainClip()); }
    // Dereferences the current level unchecked, so it may be called only while a level is in play.
    game::LevelTemplate& level() { return *main().level(); }
    // The name must be one of the level's children, since the lookup's result is dereferenced
    // without a check.
    eng::Clip& child(const char* name) { return *level().getChildByName(name); }

    std::unique_ptr<headless::HeadlessHost> host;

private:
    eng::Library library_;
    eng::Registry registry_;
};

}  // namespace

TEST(SceneClips, StandingAndBusyWatchersComeBackToRestOnFrameOne) {
    ClipGame g;
    struct Case {
        const char* name;
        int from, ticksToRest;
    };
    // Standing watchers stop on 1 and 2; played on from 3 they rest again after their last frame.
    for (Case c : {Case{"man1", 3, 9}, Case{"man2", 3, 8}, Case{"man3", 2, 4}}) {
        eng::Clip& w = g.child(c.name);
        w.gotoAndPlay(c.from);
        g.host->tick(c.ticksToRest - 1);
        // One tick early the clip must still be away from rest, which pins the return to the exact
        // tick.
        EXPECT_NE(w.currentFrame(), 1) << c.name;
        g.host->tick();
        EXPECT_EQ(w.currentFrame(), 1) << c.name;
        EXPECT_FALSE(w.isPlaying()) << c.name;
    }
    eng::Clip& standing = g.child("man1");
    // Started playing, not stopped, so it is the script on frame 2 that has to halt the clip
    // there.
    standing.gotoAndPlay(2);
    g.host->tick(5);
    EXPECT_EQ(standing.currentFrame(), 2);  // the looking pose holds
}

TEST(SceneClips, ASelfTurningWatcherAndACueReportTheirEndToTheLevel) {
    ClipGame g;
    struct Case {
        const char* name;
        int from, end;
    };
    for (Case c : {Case{"man4", 2, 28}, Case{"self29", 2, 29}, Case{"indicator_mc", 2, 28}, Case{"cue2", 2, 28}}) {
        eng::Clip& cue = g.child("indicator_mc");
        // A marker. The layout already puts the cue at 1477.5, so without moving it away the last
        // check would pass even if nothing had been reported.
        cue.x = 10;
        eng::Clip& clip = g.child(c.name);
        clip.gotoAndPlay(c.from);
        // Stops one frame short: man4 goes from 2 to 27 in 25 ticks and must not have reported
        // yet; the next tick shows 28.
        g.host->tick(c.end - c.from - 1);
        EXPECT_EQ(cue.x, 10) << c.name;
        g.host->tick();
        EXPECT_EQ(clip.currentFrame(), c.end) << c.name;
        EXPECT_FALSE(clip.isPlaying()) << c.name;
        EXPECT_EQ(cue.x, 1477.5) << c.name << " reached the level's cueEnded";
    }
}

// The report belongs to reaching the last frame, not to stopping. The cue is at frame 12 when it
// is sent back, and the 40 ticks after that would be enough to play through its 28 frames if it
// were still running.
TEST(SceneClips, ACueSentBackToRestWhilePlayingReportsNothing) {
    ClipGame g;
    eng::Clip& cue = g.child("indicator_mc");
    cue.x = 10;
    cue.gotoAndPlay(2);
    g.host->tick(10);
    cue.gotoAndStop(1);
    g.host->tick(40);
    EXPECT_EQ(cue.currentFrame(), 1);
    EXPECT_EQ(cue.x, 10);
}

TEST(SceneClips, ACueOfALevelThatIsNoLongerTheCurrentOneReachesNothing) {
    ClipGame g;
    // The level's own cue, and one the main clip's current level does not hold.
    eng::ClipPtr stray = g.host->runtime().create("t_cue_main");
    // Added beside the level in its container, not inside it. The container takes ownership, and
    // loose is only a borrowed pointer.
    eng::Clip* loose = g.main().levelContainer()->addChild(std::move(stray));
    eng::Clip& cue = g.child("indicator_mc");
    cue.x = 10;
    loose->gotoAndPlay(2);
    // Frame 28 is 26 ticks away, so 30 are enough; the check on the frame proves that the cue did
    // get to its end and that the silence is not for lack of time.
    g.host->tick(30);
    EXPECT_EQ(loose->currentFrame(), 28);
    EXPECT_EQ(cue.x, 10);  // the level's cueEnded never ran
}
