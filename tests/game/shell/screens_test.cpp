// Start-up, the preloader and the moves between the main clip's screens.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/shell/language_table.hpp"
#include "game/shell/preloader.hpp"
#include "shell_steps.hpp"

using gametest::Game;
using namespace shelltest;

namespace {
// Part of a line is enough for a match, so a caller names only the words it relies on. An empty
// log gives false.
bool logged(const std::vector<std::string>& log, const std::string& part) {
    return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}
}  // namespace

// `loadedval` gains one per tick, so 99 ticks read 99 and one more reads 100. The delay that
// follows takes 30 ticks: frame 1 still holds after 29, and the thirtieth moves on to "start", 130
// ticks in all.
TEST(Preloader, HoldsTheTitleForAHundredTicksAndASecondThoughAllIsLoaded) {
    Game g;
    game::MainClip& m = g.start();
    g.host->tick(99);
    // The cast gives null both when the clip is missing and when it is of another class, so the
    // ASSERT has to come before the reads of `loadedval`.
    auto* pre = dynamic_cast<game::Preloader*>(g.host->clip("preloader"));
    ASSERT_NE(pre, nullptr);
    EXPECT_EQ(pre->loadedval, 99);
    g.host->tick();
    EXPECT_EQ(pre->loadedval, 100);
    // The one-second delay: still on frame 1 one tick before it ends.
    g.host->tick(29);
    EXPECT_EQ(m.currentFrame(), 1);
    EXPECT_EQ(g.host->sound.plays.size(), 0u);
    g.host->tick();
    EXPECT_EQ(m.currentLabel(), "start");
    // A lower bound in clock time, beside the tick counts above: a hundred frames plus the full
    // second must have passed.
    EXPECT_GE(g.host->now(), 100 * g.host->runtime().frameMs() + 1000);
    EXPECT_FALSE(m.isPlaying());
}

TEST(StartUp, ShowsTheBannerSetsTheDisplayUpAndKeepsTheScreenOn) {
    Game g;
    game::MainClip& m = g.start();
    g.host->tick();
    EXPECT_EQ(g.host->ads.bannerShows, 1);
    EXPECT_TRUE(g.host->app.awake);
    EXPECT_TRUE(g.host->app.display.topLeft);
    EXPECT_TRUE(g.host->app.display.exactFit);
    EXPECT_TRUE(g.host->app.display.fullScreen);
    EXPECT_EQ(g.host->app.displaySets, 1);
    // Sorted in a copy, which leaves the clip's own order alone. That order is shuffled at
    // start-up, so the test can only rely on it holding 1 to 4 once each.
    std::vector<int> order = m.rewardTextOrder();
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(m.bannerUnit(), gametest::SharedAssets::get().assets.settings.bannerId);
    EXPECT_EQ(m.fullscreenUnit(), gametest::SharedAssets::get().assets.settings.fullscreenId);
    // The banner is asked for with the unit id the main clip keeps.
    EXPECT_FALSE(m.bannerUnit().empty());
    EXPECT_EQ(g.host->ads.bannerUnit, m.bannerUnit());
    // The banner is asked for once for the whole run, whatever the screens.
    toLevelSelect(g);
    EXPECT_EQ(g.host->ads.bannerShows, 1);
}

TEST(Screens, PlayButtonsLeadThroughInstructionsAndLevelSelectToTheGamePage) {
    Game g;
    g.toTitle();
    game::MainClip& m = g.main();
    ASSERT_NE(g.host->clip("title1"), nullptr);
    g.host->tap("play_btn");
    EXPECT_EQ(m.currentLabel(), "select_page1");
    // The lookup gives null for a clip that is not on the current screen, which is how the test
    // sees that the title's button went with its page.
    EXPECT_EQ(g.host->clip("play_btn"), nullptr);
    g.host->tap("play_btn1");
    EXPECT_EQ(m.currentLabel(), "select_page");
    g.host->tap("comm.comlevel.leve5");
    EXPECT_EQ(m.currentLabel(), "gamepage1");
    EXPECT_EQ(m.levelToPlay(), 5);
    EXPECT_EQ(m.pickedLevel(), 5);
    EXPECT_FALSE(m.isPlaying());
    ASSERT_NE(m.levelContainer(), nullptr);
    ASSERT_NE(m.failedPanel(), nullptr);
    ASSERT_NE(m.failedPanel()->getChildByName("try_btn"), nullptr);
    ASSERT_NE(m.timeUpBanner(), nullptr);
    ASSERT_NE(m.completePanel(), nullptr);
    ASSERT_NE(m.rewardScene(), nullptr);
    // Runs only when the shared library holds no symbol for level 5; with the symbol there, the
    // test ends after the panel checks above.
    if (!gametest::SharedAssets::get().library.symbol("level5")) {
        // A level not built yet: an empty game page and a line in the log, no crash.
        EXPECT_TRUE(logged(g.log, "no level 5"));
        EXPECT_EQ(m.level(), nullptr);
        g.host->advance(2000);
        EXPECT_EQ(m.currentLabel(), "gamepage1");
    }
}

TEST(Screens, TheGamePageMakesANewLevelObjectOnEachEntry) {
    LevelGame g({3});
    toLevelSelect(g);
    game::MainClip& m = g.main();
    g.host->tap("comm.comlevel.leve3");
    // Held through `eng::Ref` because the level object goes away further down: the reference then
    // reads null, where a raw pointer would dangle. It must not keep the level alive, or the null
    // check below would fail.
    eng::Ref<game::LevelTemplate> first = m.level();
    ASSERT_NE(first.get(), nullptr);
    EXPECT_EQ(first->parent(), m.levelContainer());
    // Levels 31 to 33 end this way; the level object is left behind with its page.
    m.gotoAndStop("select_page");
    g.host->tick();
    EXPECT_EQ(first.get(), nullptr);
    g.host->tap("comm.comlevel.leve3");
    ASSERT_NE(m.level(), nullptr);
    EXPECT_EQ(m.level()->parent(), m.levelContainer());
    // One child means the new level stands alone; an old one left in the container would make it
    // two.
    EXPECT_EQ(m.levelContainer()->children().size(), 1u);
}

TEST(Screens, ReturningToTheTitleRunsItsScriptAgainWithoutDoublingTheActivationHandlers) {
    Game g;
    toLevelSelect(g);
    game::MainClip& m = g.main();
    // Going to the background first shows that returning to the title clears the flag by itself:
    // no `activate()` comes before `inBackground()` is expected to be false.
    g.host->deactivate();
    ASSERT_TRUE(m.inBackground());
    g.host->tap("playAgain");
    EXPECT_EQ(m.currentLabel(), "start");
    EXPECT_FALSE(m.inBackground());
    EXPECT_EQ(g.host->sound.playingCount("bgSound"), 1);
    ASSERT_NE(g.host->clip("combobox"), nullptr);
    EXPECT_FALSE(g.host->clip("langbox")->visible);
    // Taken before the round trip to the background. One activation handler starts the sound once,
    // giving plays + 1; a handler registered a second time would start it again and give plays +
    // 2.
    const std::size_t plays = g.host->sound.plays.size();
    g.host->deactivate();
    EXPECT_EQ(g.host->sound.playingCount("bgSound"), 0);
    g.host->activate();
    EXPECT_EQ(g.host->sound.plays.size(), plays + 1);
    EXPECT_EQ(g.host->sound.playingCount("bgSound"), 1);
}

TEST(Screens, AfterARewardSceneTheNextGamePageShowsItOffScreenAgain) {
    LevelGame g({2});
    toLevelSelect(g);
    game::MainClip& m = g.main();
    g.host->tap("comm.comlevel.leve2");
    ASSERT_EQ(m.currentLabel(), "gamepage1") << "level 2 was not picked";
    // Read before the scene starts, because the slide takes it to 0, 0 and the off-screen position
    // would be lost.
    const double awayX = m.rewardScene()->x, awayY = m.rewardScene()->y;
    m.startRewardScene();  // the level's end
    // The wait has to outlast both the slide and the bubbles, since the next button tapped below
    // stays hidden until the bubbles come.
    g.host->advance(2200);
    EXPECT_EQ(m.rewardScene()->x, 0);
    EXPECT_EQ(m.rewardScene()->y, 0);
    g.host->tap("bigchar.nextbtn");
    EXPECT_EQ(m.currentLabel(), "select_page");
    g.host->tap("comm.comlevel.leve2");
    EXPECT_EQ(m.rewardScene()->x, awayX);
    EXPECT_EQ(m.rewardScene()->y, awayY);
    // Matching the saved position is not enough, as both could be wrong in the same way; this pins
    // the scene below the 720 line.
    EXPECT_GT(m.rewardScene()->y, 720);
    ASSERT_NE(m.level(), nullptr);
}

TEST(Screens, TheInstructionsAndTheLevelSelectSpeakTheStoredLanguage) {
    Game g;
    storeBeforeStart(g, {{"strloc", 9.0}});
    toInstructions(g);
    g.host->tick();
    // The stored language number counts from 1 and the tables from 0, so a stored 9 reads table 8.
    const std::string& table = gametest::SharedAssets::get().assets.languageTables[8];
    const std::pair<const char*, const char*> lines[] = {
        {"ins_head.label", "IDS_TR_INS="}, {"ins_1.label", "IDS_TR_INS_1="}, {"ins_2.label", "IDS_TR_INS_2="},
        {"ins_3.label", "IDS_TR_INS_3="},  {"ins_4.label", "IDS_TR_INS_4="},
    };
    for (const auto& [path, key] : lines) {
        eng::Clip* label = g.host->clip(path);
        ASSERT_NE(label, nullptr) << path;
        EXPECT_EQ(label->textField("txt")->text(), game::lookupText(table, key)) << path;
        // Without this, a key missing from the table could pass the comparison above with an empty
        // text on both sides.
        EXPECT_FALSE(label->textField("txt")->text().empty()) << path;
    }
    // The lookups there leave the title text key cleared.
    EXPECT_FALSE(g.main().titleKey());
    g.host->tap("play_btn1");
    g.host->tick();
    EXPECT_EQ(g.host->clip("select_head.label")->textField("txt")->text(), game::lookupText(table, "IDS_TR_SELECT="));
    slideToPage(g, 5);
    EXPECT_EQ(g.host->clip("comm.comlevel.soon.label")->textField("txt")->text(), game::lookupText(table, "IDS_TR_COMING_SOON="));
}
