// What the level table's rows say of each phase: which watchers it shows, its countdown, where
// each watcher's cue plays and where the hearts rise; and how a phase is played again.
#include <algorithm>
#include <numeric>
#include <vector>

#include "level_fixture.hpp"

using leveltest::LevelGame;

namespace {
// Walked through all four phases by the row test below; the other tests carry their own lists.
constexpr int kLevels[] = {15, 16, 17, 18, 19, 20, 21, 22};
}  // namespace

// Follows a single heart through its life, measured against the level's row in facts: its start, a
// point half way, and its removal.
TEST(PhaseRows, AHeartRisesFromItsLevelsSpawnSpotToItsRiseInOneSecond) {
    for (int lev : {17, 18, 19, 21, 22}) {
        const facts::Level& d = facts::level(lev);
        ASSERT_TRUE(d.heart.has_value()) << lev;
        const struct {
            int lev;
            double x, y, rise;
        } c{lev, d.heart->x, d.heart->y, d.heartRise};
        LevelGame g(c.lev, 41);
        g.toPlay();
        eng::Clip* box = g.main().levelContainer();
        g.pressCouple();
        // The container holds the level clip itself beside the hearts, so the first child that is
        // not the level is taken as the heart. Gives null while none has risen.
        auto heart = [&]() -> eng::Clip* {
            for (const auto& k : box->children())
                if (k.get() != g.level()) return k.get();
            return nullptr;
        };
        ASSERT_TRUE(g.tickUntil([&] { return heart() != nullptr; }, 30)) << c.lev;
        // Letting go at the first heart stops the interval, so no second heart joins the one being
        // followed.
        g.release();
        eng::Clip* h = heart();
        // The reference turns null once the clip is gone, which the raw pointer can't tell. h may
        // be read only while ref still holds.
        eng::Ref<eng::Clip> ref(h);
        EXPECT_EQ(h->x, c.x) << c.lev;
        // The heart may already have risen for one tick when it is found. A rise from 400 to 100
        // takes 30 ticks, so up to 10 units off the start are allowed.
        EXPECT_NEAR(h->y, c.y, (c.y - c.rise) / 30 + 1e-9) << c.lev;
        g.host->advance(500);
        ASSERT_NE(ref.get(), nullptr);
        // y grows downwards: a rising heart goes from the larger y to the smaller, and half way it
        // must be strictly between the two.
        EXPECT_GT(h->y, c.rise) << c.lev;
        EXPECT_LT(h->y, c.y) << c.lev;
        // Brings the total to 1060 ms, just beyond the one-second rise.
        g.host->advance(560);
        EXPECT_EQ(ref.get(), nullptr) << "level " << c.lev << ": gone after its rise";
    }
    // Levels 17 and 19 bring the couple to their spots, though their hearts start apart.
    for (int lev : {17, 19}) {
        LevelGame g(lev, 42);
        g.toPlay();
        g.host->advance(1100);  // the couple's 1 s tween-in began just before
        EXPECT_EQ(g.couple().x, facts::level(lev).couple.x) << lev;
        EXPECT_EQ(g.couple().y, facts::level(lev).couple.y) << lev;
    }
}

// Plays each level from phase 1 to 4 in one game, so a phase is also checked after the changes the
// earlier ones left behind. In phase n, watchers 1 to n are shown and each is cued once.
TEST(PhaseRows, EachPhaseShowsItsWatchersCountsDownItsRowAndCuesEachAtHisOwnSpot) {
    for (int lev : kLevels) {
        LevelGame g(lev, 51);
        const facts::Level& d = facts::level(lev);
        for (int phase = 1; phase <= 4; ++phase) {
            g.toPlay();
            EXPECT_EQ(g.L().secondsLeft(), d.phases[static_cast<std::size_t>(phase - 1)].seconds) << lev << " phase " << phase;
            for (int w = 1; w <= 4; ++w) EXPECT_EQ(g.watcher(w).visible, w <= phase) << lev << " phase " << phase;
            EXPECT_FALSE(g.child("exlife")->visible);
            std::vector<int> seen;
            for (int k = 0; k < phase; ++k) {
                // The cue order may be any arrangement of the phase's watchers, so the next one is
                // asked of the game. It has to be read before the cue plays, as nextCue() moves on
                // afterwards.
                const int w = g.L().cueOrder()[static_cast<std::size_t>(g.L().nextCue())];
                g.untilCueOf(w);
                const std::optional<facts::Spot>& spot = d.cues[static_cast<std::size_t>(w - 1)];
                // A watcher without a cue has an empty spot in the table; stopping here keeps the
                // lines below from reading it.
                ASSERT_TRUE(spot.has_value()) << lev << " watcher " << w;
                EXPECT_EQ(g.cue().x, spot->x) << lev << " watcher " << w;
                EXPECT_EQ(g.cue().y, spot->y) << lev << " watcher " << w;
                seen.push_back(w);
                // Waits until this cue has led to a look, so that the next round reads the
                // following place in the order.
                g.waitUntil([&] { return g.L().watcherLooking(); });
            }
            // Sorting takes the order out of the comparison: 3 1 2 passes in phase 3, while 1 1 3
            // fails because watcher 2 was left out.
            std::sort(seen.begin(), seen.end());
            std::vector<int> all;
            for (int w = 1; w <= phase; ++w) all.push_back(w);
            EXPECT_EQ(seen, all) << lev << " phase " << phase;
            if (phase < 4) {
                // The last watcher cued is still looking; the playing tick deals with him before
                // the phase is won.
                g.playTick();
                ASSERT_TRUE(g.winPhase()) << lev << " phase " << phase;
                g.nextPhase();
            }
        }
    }
}

// Loses and replays phases 1 and 2, then wins each, so the frames are passed by both ways before
// phase 3 brings watcher 3 in.
TEST(PhaseRows, ReplaysGoByTheTryFrameAndKeepWatcherThreeHiddenUntilPhase3) {
    // (Where each level's frames "play" and "try" stand: LevelTable.TheShippedTable...)
    for (int lev : {20, 21, 22}) {
        LevelGame g(lev, 61);
        for (int phase = 1; phase <= 2; ++phase) {
            g.toPlay();
            // Lose the phase by three catches, then replay it.
            ASSERT_NE(g.untilAnyLooking(), 0);
            // Three steps are enough: the watcher is not tapped back, so each press under the same
            // look is another catch.
            ASSERT_TRUE(gametest::stepUntil([&] { return g.L().phaseLost(); }, 3, [&] {
                g.pressCouple();
                g.release();
            }));
            EXPECT_FALSE(g.watcher(3).visible);
            // Phase 1 has one cue, so its index comes round to 0 again; phase 2 has two and stands
            // at 1 after the first.
            EXPECT_EQ(g.L().nextCue(), phase == 1 ? 0 : 1) << "the cue order has moved on";
            g.tryAgain();
            EXPECT_EQ(g.L().currentLabel(), "play");
            EXPECT_EQ(g.L().nextCue(), 0) << "the try frame starts the order again";
            g.toPlay();
            EXPECT_EQ(g.L().phase(), phase);
            EXPECT_FALSE(g.watcher(3).visible) << lev << " replay of phase " << phase;
            EXPECT_EQ(g.watcher(2).visible, phase == 2);
            ASSERT_TRUE(g.winPhase());
            g.nextPhase();
        }
        g.toPlay();
        EXPECT_TRUE(g.watcher(3).visible) << lev << " phase 3";
    }
}

// The same walk through cues and phases as above for a set of earlier levels, without the
// countdown. The indicator is looked up by its name in the level.
TEST(PhaseRows, EachPhaseCuesOnlyItsOwnWatchersAtTheirSpots) {
    for (int lev : {2, 3, 4, 5, 7, 10, 11, 12, 14}) {
        LevelGame g(lev, 31);
        const facts::Level& d = facts::level(lev);
        for (int phase = 1; phase <= 4; ++phase) {
            g.toPlay();
            for (int w = 1; w <= 4; ++w) EXPECT_EQ(g.watcher(w).visible, w <= phase) << lev << " phase " << phase;
            // Through the whole cue order once: each cue stands on its watcher's spot.
            std::vector<int> seen;
            for (int k = 0; k < phase; ++k) {
                const int w = g.L().cueOrder()[static_cast<std::size_t>(g.L().nextCue())];
                g.untilCueOf(w);
                eng::Clip* cue = g.child("indicator_mc");
                const std::optional<facts::Spot>& spot = d.cues[static_cast<std::size_t>(w - 1)];
                ASSERT_TRUE(spot.has_value()) << lev << " watcher " << w;
                EXPECT_EQ(cue->x, spot->x) << lev << " watcher " << w;
                EXPECT_EQ(cue->y, spot->y) << lev << " watcher " << w;
                seen.push_back(w);
                g.waitUntil([&] { return g.L().watcherLooking(); });
            }
            std::sort(seen.begin(), seen.end());
            std::vector<int> all(static_cast<std::size_t>(phase));
            // Fills in 1 to phase, so phase 3 expects 1 2 3.
            std::iota(all.begin(), all.end(), 1);
            EXPECT_EQ(seen, all) << lev << " phase " << phase;
            if (phase < 4) {
                g.playTick();  // tap the one looking
                ASSERT_TRUE(g.winPhase()) << lev << " phase " << phase;
                g.nextPhase();
            }
        }
    }
}

// Reaches the try frame in both ways, by the next phase and by a replay, and expects the level
// back on "play" each time.
TEST(PhaseRows, EachLevelPassesThroughItsOwnTryFrameBackToPlay) {
    // Each level's own try frame is the one its layout labels (LevelTable.TheShippedTable...).
    struct Case {
        int lev;
    };
    for (Case c : {Case{2}, Case{3}, Case{4}, Case{5}, Case{7}, Case{10}, Case{11}, Case{12}, Case{13}, Case{14}}) {
        LevelGame g(c.lev, 3);
        // The next phase and a replay both go by the try frame and come back to play.
        g.toPlay();
        ASSERT_TRUE(g.winPhase()) << c.lev;
        g.nextPhase();
        // Checked directly after nextPhase(), before toPlay() lets the game run on.
        EXPECT_EQ(g.L().currentLabel(), "play") << c.lev;
        EXPECT_EQ(g.L().nextCue(), 0) << c.lev;
        g.toPlay();
        // The three presses below count as catches only while a watcher looks, so the look must
        // come first.
        g.waitUntil([&] { return g.L().watcherLooking(); });
        for (int i = 0; i < 3; ++i) {
            g.pressCouple();
            g.release();
        }
        g.tryAgain();
        EXPECT_EQ(g.L().currentLabel(), "play") << c.lev;
        // Phase 1 was won, so the replay is of phase 2: it clears the three lost lives but must
        // not fall back to the first phase.
        EXPECT_EQ(g.L().phase(), 2) << c.lev;
        EXPECT_EQ(g.L().livesLost(), 0) << c.lev;
    }
}
