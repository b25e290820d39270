#include "platform/sdl/simulated_ads.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "engine/log.hpp"

namespace {

struct Ads {
    double now = 0;
    std::vector<std::string> log;
    eng::LogCapture capture{[this](std::string_view l) { log.emplace_back(l); }};
    sdlhost::SimulatedAds ads;
    explicit Ads(sdlhost::SimulatedAds::Config c = {4000}) : ads(std::move(c), [this] { return now; }) {}
};

TEST(SimulatedAds, FullScreenAdvertLoadsAfterARequestAndCoversUntilTapped) {
    Ads a;
    EXPECT_FALSE(a.ads.fullscreenReady());
    a.ads.showFullscreen();  // nothing loaded: shows nothing
    EXPECT_FALSE(a.ads.covering());

    a.now = 100;
    a.ads.requestFullscreen("full-1");
    a.now = 4099;
    EXPECT_FALSE(a.ads.fullscreenReady());
    a.ads.requestFullscreen("full-1");  // asking again does not start the wait over
    a.now = 4100;
    EXPECT_TRUE(a.ads.fullscreenReady());

    // Ready stays ready, however long the game takes to show it.
    a.now = 60000;
    EXPECT_TRUE(a.ads.fullscreenReady());
    a.ads.showFullscreen();
    EXPECT_TRUE(a.ads.covering());
    EXPECT_FALSE(a.ads.fullscreenReady());
    a.ads.requestFullscreen("full-1");  // while one shows, no other loads
    a.now = 120000;
    EXPECT_TRUE(a.ads.covering());

    EXPECT_TRUE(a.ads.press());  // the tap closes it and is spent
    EXPECT_FALSE(a.ads.covering());
    EXPECT_FALSE(a.ads.press());  // the next tap is the game's
    EXPECT_FALSE(a.ads.fullscreenReady());
    EXPECT_EQ(a.ads.shownCount, 1);

    // The next advert needs a request of its own.
    a.ads.requestFullscreen("full-1");
    a.now += 4000;
    EXPECT_TRUE(a.ads.fullscreenReady());
}

TEST(SimulatedAds, MissingUnitIdsShowNothingAndSaySoOnce) {
    Ads a;
    a.ads.showBanner("");
    EXPECT_FALSE(a.ads.bannerShown());
    for (int won = 0; won < 3; ++won) a.ads.requestFullscreen("");  // one request per won phase
    a.now = 1e9;
    EXPECT_FALSE(a.ads.fullscreenReady());
    ASSERT_EQ(a.log.size(), 2u);
    EXPECT_NE(a.log[0].find("banner"), std::string::npos);
    EXPECT_NE(a.log[1].find("full-screen"), std::string::npos);

    // The ids it is given are the ones it shows and loads.
    Ads b;
    b.ads.showBanner("banner-7");
    EXPECT_TRUE(b.ads.bannerShown());
    EXPECT_EQ(b.ads.bannerUnit(), "banner-7");
    b.ads.requestFullscreen("full-7");
    EXPECT_EQ(b.ads.fullscreenUnit(), "full-7");
    b.now = 4000;
    EXPECT_TRUE(b.ads.fullscreenReady());
    EXPECT_TRUE(b.log.empty());
}

TEST(SimulatedAds, BannerSitsAtTheBottomCentreInDevicePixels) {
    struct Case {
        int w, h, x, y;
    } cases[] = {{1280, 720, 480, 670}, {1920, 1080, 800, 1030}, {320, 480, 0, 430}};
    for (const Case& c : cases) {
        auto r = sdlhost::SimulatedAds::bannerRect(c.w, c.h);
        EXPECT_EQ(r.x, c.x);
        EXPECT_EQ(r.y, c.y);
        EXPECT_EQ(r.w, 320);
        EXPECT_EQ(r.h, 50);
    }
}

}  // namespace
