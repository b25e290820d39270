// The level select: which page shows on entry, the page slides, the stars and the level buttons.
#include <gtest/gtest.h>

#include "shell_steps.hpp"

using gametest::Game;
using namespace shelltest;

namespace {

bool shown(Game& g, const char* path) {
    eng::Clip* c = g.host->clip(path);
    return c && c->visible;
}

// Back from a level to the level select, as levels 31 to 33 and the reward scene lead there.
void backFromLevel(Game& g) {
    g.main().gotoAndStop("select_page");
    g.host->tick();
}

}  // namespace

// (count stored, level played before, page on entry, nextlevel shown, prevlevel shown)
TEST(LevelSelect, TheEntryPageFollowsTheOpenCountOrTheLastPickedLevel) {
    struct Case {
        double stored;  // -1: nothing stored (33 open)
        int played;     // 0: no level picked since start-up
        int page;
        bool next, prev;
    };
    const Case cases[] = {
        {-1, 0, 1, false, true},  // the layout's page
        {-1, 20, 3, true, true},  {-1, 31, 5, true, false}, {-1, 8, 1, false, true}, {-1, 9, 2, true, true},
        {-1, 23, 4, true, true},  {12, 0, 2, true, true},   {12, 3, 2, true, true},  {25, 0, 4, true, true},
        {5, 0, 1, false, true},   {30, 2, 4, true, true},
    };
    for (const Case& c : cases) {
        Game g;
        if (c.stored > 0) storeBeforeStart(g, {{"selectCnt", c.stored}});
        toLevelSelect(g);
        if (c.played) {
            pickLevel(g, c.played);
            backFromLevel(g);
        }
        const std::string what = "stored " + std::to_string(c.stored) + ", played " + std::to_string(c.played);
        EXPECT_EQ(pageShown(g), c.page) << what;
        EXPECT_EQ(strip(g)->y, -15) << what;
        EXPECT_EQ(shown(g, "nextlevel"), c.next) << what;
        EXPECT_EQ(shown(g, "prevlevel"), c.prev) << what;
    }
}

TEST(LevelSelect, EveryLevelOpensTheLevelSelectOnItsOwnPage) {
    // Level n stands on page kPage[n - 1]: 1 to 8, 9 to 14, 15 to 22, 23 to 30, 31 to 33.
    constexpr int kPage[33] = {1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3,
                               4, 4, 4, 4, 4, 4, 4, 4, 5, 5, 5};
    auto onPage = [&](Game& g, int page, const std::string& what) {
        EXPECT_EQ(pageShown(g), page) << what;
        EXPECT_EQ(strip(g)->y, -15) << what;
        EXPECT_EQ(shown(g, "nextlevel"), page != 1) << what << ": nextlevel";
        EXPECT_EQ(shown(g, "prevlevel"), page != 5) << what << ": prevlevel";
    };
    for (int lev = 1; lev <= 33; ++lev) {
        const int page = kPage[lev - 1];
        {
            // After playing it.
            Game g;
            toLevelSelect(g);
            pickLevel(g, lev);
            ASSERT_EQ(g.main().currentLabel(), "gamepage1") << "level " << lev << " was not picked";
            backFromLevel(g);
            onPage(g, page, "played level " + std::to_string(lev));
        }
        {
            // With a record holding it as the count of open levels; a count beyond 30 leaves
            // the page to the layout (page 1) until a level is picked.
            Game g;
            storeBeforeStart(g, {{"selectCnt", static_cast<double>(lev)}});
            toLevelSelect(g);
            onPage(g, lev <= 30 ? page : 1, "count " + std::to_string(lev) + " stored");
        }
    }
}

TEST(LevelSelect, ThePickedLevelsPageShowsAlsoWhenComingBackByTheTitle) {
    Game g;
    toLevelSelect(g);
    pickLevel(g, 17);
    EXPECT_TRUE(g.main().pageMarks()[3]);
    EXPECT_FALSE(g.main().pageMarks()[1] || g.main().pageMarks()[2] || g.main().pageMarks()[4] || g.main().pageMarks()[5]);
    g.main().gotoAndStop("start");  // the home dialog's yes
    g.host->tick();
    g.host->tap("play_btn");
    g.host->tap("play_btn1");
    EXPECT_EQ(pageShown(g), 3);
}

TEST(LevelSelect, PageButtonsSlideOnePageAndIgnorePressesMidSlide) {
    Game g;
    toLevelSelect(g);
    ASSERT_EQ(pageShown(g), 1);
    // Twice quickly on page 1: one slide, to page 2.
    g.host->tap("prevlevel");
    g.host->tap("prevlevel");
    EXPECT_EQ(pageShown(g), 0);
    g.host->advance(1000);
    EXPECT_EQ(pageShown(g), 2);
    EXPECT_TRUE(shown(g, "nextlevel"));
    EXPECT_TRUE(shown(g, "prevlevel"));
    // Toward page 5, where prevlevel hides as soon as the slide starts.
    for (int page = 3; page <= 5; ++page) {
        g.host->tap("prevlevel");
        g.host->advance(1000);
        EXPECT_EQ(pageShown(g), page);
    }
    EXPECT_FALSE(shown(g, "prevlevel"));
    EXPECT_TRUE(shown(g, "nextlevel"));
    // Back to page 2, then nextlevel ends on page 1 with itself hidden.
    for (int page = 4; page >= 2; --page) {
        g.host->tap("nextlevel");
        g.host->advance(500);
        g.host->tap("nextlevel");  // mid-slide: nothing
        g.host->advance(500);
        EXPECT_EQ(pageShown(g), page);
    }
    g.host->tap("nextlevel");
    EXPECT_FALSE(shown(g, "nextlevel"));
    g.host->advance(1000);
    EXPECT_EQ(pageShown(g), 1);
    EXPECT_EQ(strip(g)->y, -15);
}

TEST(LevelSelect, StarsFollowTheRatingSlotsOnEveryEntryClosedLevelsIncluded) {
    Game g;
    storeBeforeStart(g, {{"selectCnt", 5.0}, {"rate2", 2.0}, {"rate20", 4.0}});
    toLevelSelect(g);
    game::MainClip& m = g.main();
    EXPECT_EQ(g.host->clip("comm.comlevel.leve2.star2")->currentFrame(), 2);
    EXPECT_EQ(g.host->clip("comm.comlevel.leve20.star20")->currentFrame(), 4);
    EXPECT_EQ(g.host->clip("comm.comlevel.leve20")->currentFrame(), 1);  // closed
    EXPECT_EQ(g.host->clip("comm.comlevel.leve1.star1")->currentFrame(), 1);
    // Just rated: the next entry shows it.
    pickLevel(g, 3);
    m.levelHost().completeLevel(3, 3);  // as the level does when its last phase is won
    backFromLevel(g);
    EXPECT_EQ(g.host->clip("comm.comlevel.leve3.star3")->currentFrame(), 3);
    EXPECT_EQ(g.host->clip("comm.comlevel.leve6")->currentFrame(), 1);
    EXPECT_EQ(g.host->clip("comm.comlevel.leve4")->currentFrame(), 2);
}

TEST(LevelSelect, HoveringAnOpenButtonGlowsAndGrowsIt) {
    Game g;
    toLevelSelect(g);
    eng::Clip* b = g.host->clip("comm.comlevel.leve6");
    ASSERT_TRUE(b->pointerLook);
    g.host->hover("comm.comlevel.leve6");
    ASSERT_EQ(b->filters.size(), 1u);
    EXPECT_EQ(b->filters[0].color, 0xffffffffu);
    EXPECT_EQ(b->filters[0].blurX, 5);
    EXPECT_EQ(b->filters[0].strength, 4);
    EXPECT_DOUBLE_EQ(b->scaleX, 1.01);
    EXPECT_DOUBLE_EQ(b->scaleY, 1.02);
    g.host->moveTo({640, 700});
    EXPECT_TRUE(b->filters.empty());
    EXPECT_DOUBLE_EQ(b->scaleX, 1.0);
    EXPECT_DOUBLE_EQ(b->scaleY, 0.99);
}

TEST(LevelSelect, AButtonWhoseNameHoldsNoLevelPicksNothing) {
    Game g;
    toLevelSelect(g);
    game::MainClip& m = g.main();
    for (const char* name : {"leve34", "leve0", "leve", "leveX", "level"}) {
        eng::ClipPtr fake = g.host->runtime().createEmpty();
        fake->setName(name);
        eng::PointerEvent e{eng::PointerKind::Press, {0, 0}, fake.get(), fake.get()};
        m.onLevelPicked(e);
        EXPECT_EQ(m.currentLabel(), "select_page") << name;
        EXPECT_EQ(m.levelToPlay(), 1) << name;
        EXPECT_EQ(m.pickedLevel(), 0) << name;
    }
}
