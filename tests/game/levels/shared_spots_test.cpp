// The spots every level shares beside the heads-up display: where the lips of a won phase show,
// where the extra life flies, where the level-failed panel leaves for. (The table refuses a missing
// or damaged one: see level_table_test.cpp.)
#include <set>
#include <utility>

#include "game/levels/level_table.hpp"
#include "level_fixture.hpp"

using leveltest::LevelGame;

namespace {

// The ten lips spots, in the level container.
const std::pair<double, double> kLipsSpots[10] = {{178.5, 125.75}, {482.9, 71.75}, {747.3, 67.75}, {1075.75, 115.8},
                                                  {160.45, 314.05}, {168.5, 488.3}, {505, 668.55}, {817.45, 662.6},
                                                  {1111.8, 512.4}, {1097.8, 338.15}};

int lipsSpotOf(const eng::Clip& lips) {
    for (int i = 0; i < 10; ++i)
        if (lips.x == kLipsSpots[i].first && lips.y == kLipsSpots[i].second) return i;
    return -1;
}

}  // namespace

TEST(SharedSpots, TheLipsOfAWonPhaseShowTwoAtATimeOnTheTenSpots) {
    LevelGame g(1, 12);
    g.toPlay();
    ASSERT_TRUE(g.winPhase());
    // The lips on the screen on the tick before: a clip not among them is new (a clip's memory
    // may serve a later one once it is gone).
    std::set<const eng::Clip*> before;
    std::set<int> spots;
    int pairs = 0;
    // A pair every 500 ms while the panel waits: a minute of them.
    for (int tick = 0; tick < 30 * 60; ++tick) {
        g.host->tick();
        std::set<const eng::Clip*> now;
        std::vector<const eng::Clip*> fresh;
        for (const auto& c : g.main().levelContainer()->children())
            if (c->symbol() && (c->symbol()->name == "lips" || c->symbol()->name == "lips1")) {
                now.insert(c.get());
                if (!before.count(c.get())) fresh.push_back(c.get());
            }
        before = now;
        if (fresh.empty()) continue;
        ++pairs;
        ASSERT_EQ(fresh.size(), 2u) << "the lips come in pairs";
        const int a = lipsSpotOf(*fresh[0]), b = lipsSpotOf(*fresh[1]);
        ASSERT_NE(a, -1) << "lips at (" << fresh[0]->x << ", " << fresh[0]->y << "), no lips spot";
        ASSERT_NE(b, -1) << "lips at (" << fresh[1]->x << ", " << fresh[1]->y << "), no lips spot";
        EXPECT_NE(a, b) << "both lips of a pair on one spot";
        spots.insert(a);
        spots.insert(b);
    }
    EXPECT_GE(pairs, 100);
    EXPECT_EQ(spots.size(), 10u) << "some lips spot is never used";
}

TEST(SharedSpots, TheExtraLifeFliesToTheSlotOfTheFirstOrTheSecondLifeLost) {
    struct Case {
        int lost;
        double x, y;  // life 1's spot, or life 2's
    };
    for (Case c : {Case{1, 829.7, 52}, Case{2, 934.8, 52}}) {
        SCOPED_TRACE(c.lost);
        LevelGame g(1, 4);
        g.reachPhase(3);
        ASSERT_NE(g.untilAnyLooking(30 * 30), 0) << "no watcher ever looked";
        for (int i = 0; i < c.lost; ++i) {
            g.pressCouple();
            g.release();
        }
        eng::Clip& extra = *g.child("exlife");
        ASSERT_TRUE(extra.visible) << "the extra life is not offered";
        g.host->tap(extra);
        g.host->advance(1100);
        EXPECT_EQ(extra.x, c.x);
        EXPECT_EQ(extra.y, c.y);
    }
}

TEST(SharedSpots, TheFailedPanelLeavesDownAndToTheLeftOfWhereItCameIn) {
    LevelGame g(1, 5);
    g.toPlay();
    ASSERT_NE(g.untilAnyLooking(30 * 60), 0) << "no watcher ever looked";
    for (int i = 0; i < 3; ++i) {
        g.pressCouple();
        g.release();
    }
    g.tryAgain();
    g.host->advance(1100);
    EXPECT_EQ(g.main().failedPanel()->x, 489.75);
    EXPECT_EQ(g.main().failedPanel()->y, 1380.2);
}

