// Where the watchers of levels 15 to 33 stand on their scenes: never behind the couple, which
// is drawn above them, and never with their feet under the advert banner at the bottom centre.
#include "late_fixture.hpp"

using latetest::LateGame;

namespace {
const eng::Rect kBanner{480, 670, 320, 50};

eng::Rect overlapOf(const eng::Rect& a, const eng::Rect& b) {
    const double l = std::max(a.x, b.x), t = std::max(a.y, b.y);
    return {l, t, std::min(a.x + a.w, b.x + b.w) - l, std::min(a.y + a.h, b.y + b.h) - t};
}
}  // namespace

TEST(LateScenes, EveryWatcherStandsClearOfTheCoupleAndOfTheAdvertBanner) {
    for (int lev = 15; lev <= 33; ++lev) {
        LateGame g(lev, 4);
        g.toPlay();
        g.host->advance(1000);
        const eng::Rect couple = g.couple().boundsOnStage();
        for (int w = 1; w <= 4; ++w) {
            eng::Clip& m = g.watcher(w);
            const eng::Rect r = m.boundsOnStage();
            const bool walks = m.getChildByName("ind_mc") != nullptr;
            // A walker crosses the whole scene: only his height has to clear the banner.
            if (walks) {
                EXPECT_LE(r.y + r.h, kBanner.y) << "level " << lev << " walker " << w;
                continue;
            }
            EXPECT_FALSE(r.overlaps(kBanner)) << "level " << lev << " watcher " << w << " under the banner";
            const eng::Rect o = overlapOf(r, couple);
            EXPECT_TRUE(o.empty()) << "level " << lev << " watcher " << w << " behind the couple by " << o.w << " x " << o.h;
        }
    }
}
