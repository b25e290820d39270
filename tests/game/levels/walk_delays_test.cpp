// A walker's cue plays after the walk delay that the first number of the freshly shuffled walk
// delay order picks: 1 gives 5000 ms, 2 gives 6000, 3 gives 7000 and 4 gives 8000.
#include <vector>

#include "level_fixture.hpp"

using leveltest::LevelGame;

TEST(WalkDelays, TheFirstNumberOfTheShuffledOrderPicksTheDelay) {
    const double delayOf[5] = {0, 5000, 6000, 7000, 8000};
    // The first draw of the cue's shuffle picks the element at round(u * 3) of the order as it
    // stands, which then comes first: each case brings a different one of the four to the front.
    struct Case {
        int at;
        double draw;
    };
    for (Case c : {Case{0, 0.0}, Case{1, 0.34}, Case{2, 0.67}, Case{3, 0.99}}) {
        SCOPED_TRACE("element " + std::to_string(c.at) + " of the order brought to the front");
        LevelGame g(33, 7);
        g.toPlay();
        ASSERT_EQ(g.W().cuedWalker.get(), nullptr) << "a walker is on his way before the first cue";
        const std::vector<int> order = g.W().walkDelayOrder;
        ASSERT_EQ(order.size(), 4u);
        const int picked = order[static_cast<std::size_t>(c.at)];
        g.host->random.script(c.draw);
        // Phase 1 cues watcher 1 alone, 2 s after the chain started the cues.
        ASSERT_TRUE(g.tickUntil([&] { return g.W().cuedWalker.get() != nullptr; }, 30 * 3)) << "no walker was cued";
        ASSERT_EQ(g.W().walkDelayOrder.front(), picked);
        const double cuedAt = g.host->now();
        ASSERT_TRUE(g.tickUntil([&] { return g.walkerCue(1)->isPlaying(); }, 30 * 9)) << "his cue never played";
        EXPECT_NEAR(g.host->now() - cuedAt, delayOf[picked], 40) << "walk delay number " << picked;
    }
}
