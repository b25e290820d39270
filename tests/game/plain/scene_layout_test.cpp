// Where the plain levels' watchers stand: each on the screen from head to feet once his phase shows him,
// not behind the couple and not under the advert banner at the bottom centre.
#include <algorithm>

#include "plain_fixture.hpp"

using plaintest::PlainGame;

namespace {
double overlapArea(const eng::Rect& a, const eng::Rect& b) {
    const double w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const double h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}
}  // namespace

TEST(PlainScenes, EveryWatcherStandsInViewClearOfTheCoupleAndTheBanner) {
    const eng::Rect banner{480, 670, 320, 50};
    for (int lev : {2, 3, 4, 5, 7, 10, 11, 12, 13, 14}) {
        PlainGame g(lev, 5);
        g.toPlay();
        g.host->advance(2000);  // the couple has come in
        ASSERT_EQ(g.couple().y, g.L().data().coupleSpot.y) << lev;
        const eng::Rect couple = g.couple().boundsOnStage();
        for (int w = 1; w <= 4; ++w) {
            // Each watcher on his resting frame, as every phase start shows him.
            const eng::Rect b = g.watcher(w).boundsOnStage();
            ASSERT_FALSE(b.empty()) << "level " << lev << " watcher " << w;
            EXPECT_FALSE(b.overlaps(banner)) << "level " << lev << " watcher " << w;
            // The couple stands in front; a corner of his box behind theirs hides nothing of him.
            EXPECT_LT(overlapArea(b, couple), 0.1 * b.w * b.h) << "level " << lev << " watcher " << w;
            EXPECT_GE(b.y, 0) << "level " << lev << " watcher " << w;
            EXPECT_LE(b.y + b.h, 720) << "level " << lev << " watcher " << w;
        }
    }
}
