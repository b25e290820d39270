// Every level's scene as the player sees it on the default 1280x720 window: the couple and each
// standing watcher, in every pose they can take, stay on the screen and clear of the advert banner
// (320x50 at the bottom centre), no watcher stands behind the couple, and no two watchers' tap areas
// overlap, so a tap meant for one never reaches another. The scene does not move between phases: each phase shows watchers 1 to its number
// where they were placed, so the placement is checked once the couple has come in.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "level_fixture.hpp"

using leveltest::LevelGame;

namespace {

const eng::Rect kScreen{0, 0, 1280, 720};
const eng::Rect kBanner{480, 670, 320, 50};

double overlapArea(const eng::Rect& a, const eng::Rect& b) {
    const double w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const double h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

bool inside(const eng::Rect& r, const eng::Rect& area) {
    return r.x >= area.x && r.y >= area.y && r.x + r.w <= area.x + area.w && r.y + r.h <= area.y + area.h;
}

std::string text(const eng::Rect& r) {
    char out[160];
    std::snprintf(out, sizeof out, "[%f, %f, %f x %f]", r.x, r.y, r.w, r.h);
    return out;
}

// Where a clip can draw over all its frames (its tap area and other children included); it is
// left on its first frame, where every phase starts it.
eng::Rect everyPose(eng::Clip& c) {
    eng::Rect all;
    for (int f = 1; f <= c.totalFrames(); ++f) {
        c.gotoAndStop(f);
        all = all.united(c.boundsOnStage());
    }
    c.gotoAndStop(1);
    return all;
}

}  // namespace

TEST(SceneBounds, TheCoupleAndTheWatchersStayOnScreenClearOfTheBannerWithTapAreasApart) {
    for (int lev = 1; lev <= 33; ++lev) {
        LevelGame g(lev, 3);
        const std::string level = "level " + std::to_string(lev);
        ASSERT_NE(g.level(), nullptr) << level;
        const eng::Point spot = facts::coupleSpot(lev);
        ASSERT_TRUE(g.tickUntil([&] { return g.couple().x == spot.x && g.couple().y == spot.y; }, 30 * 8))
            << level << ": the couple never came to its spot";

        const eng::Rect coupleAtRest = g.couple().boundsOnStage();
        const eng::Rect couple = everyPose(g.couple());
        EXPECT_TRUE(inside(couple, kScreen)) << level << ": the couple " << text(couple) << " leaves the screen";
        EXPECT_FALSE(couple.overlaps(kBanner)) << level << ": the couple " << text(couple) << " reaches the banner";

        std::vector<std::pair<int, eng::Rect>> taps;
        for (int w = 1; w <= g.L().lastPhase(); ++w) {
            eng::Clip& m = g.watcher(w);
            const std::string who = level + " watcher " + std::to_string(w);
            const eng::Rect atRest = m.boundsOnStage();
            const eng::Rect drawn = everyPose(m);
            eng::Clip* hit = m.getChildByName("hit");
            ASSERT_NE(hit, nullptr) << who;
            const eng::Rect tap = hit->boundsOnStage();
            if (m.getChildByName("ind_mc")) {
                // A walker crosses the scene from beyond its edges: only his height has to fit.
                EXPECT_GE(drawn.y, 0) << who;
                EXPECT_LE(drawn.y + drawn.h, kBanner.y) << who << " walks under the banner";
                continue;
            }
            EXPECT_TRUE(inside(drawn, kScreen)) << who << " " << text(drawn) << " leaves the screen";
            EXPECT_FALSE(drawn.overlaps(kBanner)) << who << " " << text(drawn) << " reaches the banner";
            EXPECT_TRUE(inside(tap, kScreen)) << who << ": tap area " << text(tap) << " leaves the screen";
            // The couple is drawn above the watchers: none stands behind them. From level 15 on
            // none comes under them in any pose; in the scenes before, a corner of his box under
            // theirs as he rests may hide up to a tenth of him.
            if (lev >= 15) {
                EXPECT_EQ(overlapArea(drawn, coupleAtRest), 0) << who << " " << text(drawn) << " behind the couple " << text(coupleAtRest);
            } else {
                EXPECT_LT(overlapArea(atRest, coupleAtRest), 0.1 * atRest.w * atRest.h)
                    << who << " " << text(atRest) << " behind the couple " << text(coupleAtRest);
            }
            for (const auto& [other, area] : taps)
                EXPECT_FALSE(tap.overlaps(area)) << who << ": tap area " << text(tap) << " overlaps watcher " << other << "'s " << text(area);
            taps.emplace_back(w, tap);
        }
    }
}
