// Full-screen adverts after won phases, and the title's button to the maker's store page.
#include <gtest/gtest.h>

#include "shell_steps.hpp"

using gametest::Game;
using namespace shelltest;

TEST(Adverts, AWonPhaseShowsAReadyAdvertOrElseRequestsOne) {
    struct Case {
        bool ready;
        int shows, requests;
    };
    for (const Case c : {Case{false, 0, 1}, Case{true, 1, 0}}) {
        Game g;
        toLevelSelect(g);
        pickLevel(g, 1);
        g.host->ads.ready = c.ready;
        g.main().offerFullscreenAdvert();  // the level, at a won phase
        EXPECT_EQ(g.host->ads.fullscreenShows, c.shows) << c.ready;
        EXPECT_EQ(g.host->ads.fullscreenRequests, c.requests) << c.ready;
        // A request names the full-screen unit id the main clip keeps.
        EXPECT_EQ(g.host->ads.requestUnit, c.requests ? g.main().fullscreenUnit() : "") << c.ready;
    }
}

TEST(Adverts, NothingAsksForAFullScreenAdvertBeforeTheFirstWonPhase) {
    Game g;
    toLevelSelect(g);
    pickLevel(g, 1);
    g.host->advance(3000);
    EXPECT_EQ(g.host->ads.fullscreenRequests, 0);
    EXPECT_EQ(g.host->ads.fullscreenShows, 0);
    g.main().offerFullscreenAdvert();
    EXPECT_EQ(g.host->ads.fullscreenShows, 0);
    EXPECT_EQ(g.host->ads.fullscreenRequests, 1);
}

TEST(Adverts, TheStoreButtonOpensTheMakersPageOncePerClick) {
    Game g;
    g.toTitle();
    g.host->tap("more_btn");
    ASSERT_EQ(g.host->browser.opened.size(), 1u);
    EXPECT_EQ(g.host->browser.opened[0], gametest::SharedAssets::get().assets.settings.storeUrl);
    // A press that slides off the button is no click.
    g.host->press("more_btn");
    g.host->releaseAt({640, 700});
    EXPECT_EQ(g.host->browser.opened.size(), 1u);
    // Coming back to the title does not wire it twice.
    g.host->tap("play_btn");
    g.host->tap("play_btn1");
    g.host->tap("playAgain");
    g.host->tap("more_btn");
    EXPECT_EQ(g.host->browser.opened.size(), 2u);
}
