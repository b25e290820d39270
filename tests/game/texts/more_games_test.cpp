/*
 * Drives the panel of 17 store links through a simulated host, tapping its arrows, links and close
 * button and reading back positions, scales, visible flags and the addresses the browser was
 * given. Each test builds its own Game and calls showPanel before it touches anything, because the
 * helpers find clips by their path under gamesPanel_mc. An up press lowers the list's y by 162 and
 * a down press raises it by 162. Time passes only as the tests tick or advance the host, so a
 * check can be placed in the middle of a move or after it.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/shell/more_games.hpp"
#include "title_screen.hpp"

using gametest::Game;
using Panel = game::MoreGamesPanel;

namespace {

// The title screen with the panel brought into view, where a player can reach it.
Panel& showPanel(Game& g) {
    game::MainClip& m = gametest::toTitleScreen(g);
    eng::Clip* p = m.moreGamesPanel();
    // These coordinates are the base of the later checks: the window in linkShown follows them,
    // and the close test expects the slide to start from y 360 and to keep x at 640.
    p->x = 640;
    p->y = 360;
    g.host->tick();
    return *dynamic_cast<Panel*>(p);
}

eng::Clip& list(Game& g) { return *g.host->clip("gamesPanel_mc.clip_mc"); }
bool shows(Game& g, const char* arrow) { return g.host->clip(std::string("gamesPanel_mc.") + arrow)->visible; }

// Shown, and inside the card's window onto the list.
bool linkShown(Game& g, int n) {
    const eng::Clip* panel = g.host->clip("gamesPanel_mc");
    const eng::Clip* link = g.host->clip("gamesPanel_mc.clip_mc.link" + std::to_string(n));
    // With the panel at (640, 360) this window covers x 410 to 870 and y 130 to 590.
    const eng::Rect window{panel->x - 230, panel->y - 230, 460, 460};
    // The centre of the link decides, so a link that is partly cut by the window's edge still
    // counts as shown while its middle is inside.
    return link->visible && window.contains(link->boundsOnStage().center());
}

// Whatever shows of the list stays inside the window, even halfway through a move.
bool noLinkSpillsOver(Game& g) {
    const eng::Clip* panel = g.host->clip("gamesPanel_mc");
    for (int n = 1; n <= 17; ++n) {
        const eng::Clip* link = g.host->clip("gamesPanel_mc.clip_mc.link" + std::to_string(n));
        const eng::Rect r = link->boundsOnStage();
        // The limits are 4 units wider than the window's half height of 230: with the panel at y
        // 360, a visible link may reach from 126 to 594. Hidden links are skipped, since they may
        // lie anywhere along the list.
        if (link->visible && (r.y < panel->y - 234 || r.y + r.h > panel->y + 234)) return false;
    }
    return true;
}

}  // namespace

TEST(MoreGames, SetUpShowsTheUpArrowAloneAndPulsesBothArrows) {
    Game g;
    Panel& p = showPanel(g);
    EXPECT_FALSE(p.movePanVar);
    EXPECT_TRUE(shows(g, "up_mc"));
    EXPECT_FALSE(shows(g, "down_mc"));
    const auto& links = gametest::SharedAssets::get().assets.settings.storeLinks;
    // Slot 0 stays empty so that the number in a link's name is its index; storeLinks counts from
    // 0, hence n - 1 below.
    ASSERT_EQ(p.linkArray.size(), 18u);
    EXPECT_EQ(p.linkArray[0], "");
    for (int n = 1; n <= 17; ++n) EXPECT_EQ(p.linkArray[static_cast<std::size_t>(n)], links[static_cast<std::size_t>(n - 1)]);

    // 0.5 s out to 1.2, 0.2 s rest, 0.5 s back, and on without end.
    const eng::Clip* up = g.host->clip("gamesPanel_mc.up_mc");
    const eng::Clip* down = g.host->clip("gamesPanel_mc.down_mc");
    const double start = g.host->now();
    g.host->advance(500);
    EXPECT_NEAR(up->scaleX, 1.2, 0.03);
    EXPECT_NEAR(down->scaleY, 1.2, 0.03);
    // Advances to a moment counted from start, not by a fixed amount, so that any overshoot of the
    // earlier step does not add up.
    g.host->advance(start + 1200 - g.host->now());
    EXPECT_NEAR(up->scaleY, 1.0, 0.03);
    // A full cycle is 1400 ms, as a second rest of 200 ms follows the way back. Ten cycles plus
    // 500 ms is therefore the moment of full size again, which a pulse that stopped or drifted
    // would miss.
    g.host->advance(start + 10 * 1400 + 500 - g.host->now());
    EXPECT_NEAR(up->scaleX, 1.2, 0.03);
}

TEST(MoreGames, ArrowsDecideOnWhereTheListIsWhenPressed) {
    struct Case {
        const char* arrow;
        double y;
        bool moves;
        bool upShown, downShown;  // after the press
    };
    // The y values lie on both sides of each limit. The y at the press decides, not the y reached:
    // from -880 the list moves to -1042 and the up arrow stays, although a press at -1042 is then
    // refused and hides it.
    const Case cases[] = {
        {"up_mc", -950, true, false, true},   // moves, and hides itself: the end is near
        {"up_mc", -880, true, true, true},    // moves, stays
        {"up_mc", -1000, false, false, true}, // at the end: no move, hidden
        {"up_mc", -1042, false, false, true},
        {"up_mc", 1170, true, true, true},    // the first move from the top shows the down arrow
        {"down_mc", 1010, true, true, false}, // moves, and hides itself
        {"down_mc", 1030, false, true, false},
        {"down_mc", 1000, true, true, true},  // moves, stays
        {"down_mc", -1098, true, true, true},
    };
    for (const Case& c : cases) {
        // A new game for each case, so that no arrow hidden by one case carries over into the
        // next.
        Game g;
        Panel& p = showPanel(g);
        list(g).y = c.y;
        // Set-up leaves the down arrow hidden, so without this line the down cases could not be
        // tapped.
        g.host->clip("gamesPanel_mc.down_mc")->visible = true;  // both reachable
        g.host->tap(std::string("gamesPanel_mc.") + c.arrow);
        const std::string what = std::string(c.arrow) + " at " + std::to_string(c.y);
        EXPECT_EQ(p.movePanVar, c.moves) << what;
        // A move is over within 600 ms, so position, flag and arrows are read at rest.
        g.host->advance(600);
        const double step = std::string(c.arrow) == "up_mc" ? -162 : 162;
        EXPECT_DOUBLE_EQ(list(g).y, c.moves ? c.y + step : c.y) << what;
        EXPECT_FALSE(p.movePanVar) << what;
        EXPECT_EQ(shows(g, "up_mc"), c.upShown) << what;
        EXPECT_EQ(shows(g, "down_mc"), c.downShown) << what;
    }
}

TEST(MoreGames, APressDuringAMoveStartsNoSecondMove) {
    Game g;
    Panel& p = showPanel(g);
    const double y0 = list(g).y;
    g.host->tap("gamesPanel_mc.up_mc");
    // At 200 ms the first move is still running, so both taps that follow fall inside it. Neither
    // may add a step, turn the list back or leave it between two steps.
    g.host->advance(200);
    g.host->tap("gamesPanel_mc.up_mc");
    g.host->tap("gamesPanel_mc.down_mc");
    g.host->advance(400);
    EXPECT_DOUBLE_EQ(list(g).y, y0 - 162);
    EXPECT_FALSE(p.movePanVar);
    // A press after the move has ended must work again, which shows that the flag was released:
    // the list is now two steps, 324 units, from y0.
    g.host->tap("gamesPanel_mc.up_mc");
    g.host->advance(600);
    EXPECT_DOUBLE_EQ(list(g).y, y0 - 2 * 162);
}

TEST(MoreGames, ScrollingToTheEndAndBackShowsEveryLinkInTheWindow) {
    Game g;
    showPanel(g);
    const double top = list(g).y;
    auto linkInView = [&](int n) { return linkShown(g, n); };
    EXPECT_TRUE(linkInView(1));
    EXPECT_FALSE(linkInView(4));
    int moves = 0;
    // The bound of 30 ends the loop if the arrow never hides, so a failure shows as a wrong count
    // and not as a hang.
    while (shows(g, "up_mc") && moves < 30) {
        g.host->tap("gamesPanel_mc.up_mc");
        g.host->advance(250);
        EXPECT_TRUE(noLinkSpillsOver(g)) << "mid-move " << moves;
        g.host->advance(350);
        ++moves;
    }
    // Three links fit in the window and each move brings in one more, so 17 - 3 = 14 moves reach
    // the end. From y 1170 that is 1170 - 14 * 162 = -1098.
    EXPECT_EQ(moves, 14);
    EXPECT_TRUE(linkInView(17));
    EXPECT_TRUE(linkInView(15));
    EXPECT_FALSE(linkInView(14));
    EXPECT_TRUE(shows(g, "down_mc"));
    moves = 0;
    while (shows(g, "down_mc") && moves < 30) {
        g.host->tap("gamesPanel_mc.down_mc");
        g.host->advance(600);
        ++moves;
    }
    EXPECT_EQ(moves, 14);
    EXPECT_DOUBLE_EQ(list(g).y, top);
    EXPECT_TRUE(linkInView(1));
    EXPECT_TRUE(shows(g, "up_mc"));
}

TEST(MoreGames, EachLinkOpensItsOwnAddress) {
    // Scrolling as a player must, to reach the links out of the window.
    Game g;
    showPanel(g);
    const auto& links = gametest::SharedAssets::get().assets.settings.storeLinks;
    for (int n = 1; n <= 17; ++n) {
        // One move is enough here, because the links come into view in order and the previous one
        // was just in the window.
        if (!linkShown(g, n)) {
            g.host->tap("gamesPanel_mc.up_mc");
            g.host->advance(600);
        }
        ASSERT_TRUE(linkShown(g, n)) << n;
        g.host->tap("gamesPanel_mc.clip_mc.link" + std::to_string(n));
        // The count grows by exactly one per tap, so a link that opened nothing, or opened twice,
        // is caught at its own number.
        ASSERT_EQ(g.host->browser.opened.size(), static_cast<std::size_t>(n));
        EXPECT_EQ(g.host->browser.opened.back(), links[static_cast<std::size_t>(n - 1)]) << n;
    }
    // A link out of the window takes no press.
    g.host->tap("gamesPanel_mc.clip_mc.link1");
    EXPECT_EQ(g.host->browser.opened.size(), 17u);
}

TEST(MoreGames, ALinkNumberOutsideOneTo17OpensNothing) {
    Game g;
    Panel& p = showPanel(g);
    // These miss the range, the digits or the prefix: "link1a" begins like a valid name, "lnk3"
    // ends in a valid number, and the long one would not fit an int.
    for (const char* name : {"link0", "link18", "link", "linkx", "link1a", "link99999999999999999999", "lnk3"}) {
        // A button the layout might add by mistake, wired like the others.
        eng::ClipPtr stray = g.host->runtime().create("gamesLink1");
        stray->setName(name);
        stray->on(eng::PointerKind::Press, &p, &Panel::linkAddFun);
        // Placed level with link2, which is in the window at the start. The visible check below
        // then makes sure that the tap has a target, since an empty browser would otherwise prove
        // nothing.
        stray->y = g.host->clip("gamesPanel_mc.clip_mc.link2")->y;
        eng::Clip* b = list(g).addChild(std::move(stray));
        g.host->tick();
        ASSERT_TRUE(b->visible) << name;
        g.host->tap(*b);
        EXPECT_TRUE(g.host->browser.opened.empty()) << name;
        list(g).removeChild(b);
    }
}

TEST(MoreGames, CloseSlidesThePanelAwayAndLeavesItsInsidesAsTheyAre) {
    Game g;
    Panel& p = showPanel(g);
    g.host->tap("gamesPanel_mc.up_mc");
    g.host->advance(600);
    const double y = list(g).y;
    g.host->tap("gamesPanel_mc.close_mc");
    // Partway through the slide, so y must lie strictly between the start at 360 and the end at
    // 1500.
    g.host->advance(350);
    EXPECT_GT(p.y, 360);
    EXPECT_LT(p.y, 1500);
    g.host->advance(400);
    EXPECT_DOUBLE_EQ(p.y, 1500);
    EXPECT_DOUBLE_EQ(p.x, 640);
    EXPECT_TRUE(p.visible);
    EXPECT_DOUBLE_EQ(list(g).y, y);
    EXPECT_TRUE(shows(g, "up_mc"));
    EXPECT_TRUE(shows(g, "down_mc"));
    // The arrows go on pulsing.
    const double s = g.host->clip("gamesPanel_mc.up_mc")->scaleX;
    // The pulse rests for 200 ms at a time, so 300 ms cannot fall wholly within a rest.
    g.host->advance(300);
    EXPECT_NE(g.host->clip("gamesPanel_mc.up_mc")->scaleX, s);
    // Nothing brings it back.
    g.host->advance(5000);
    EXPECT_DOUBLE_EQ(p.y, 1500);
}
