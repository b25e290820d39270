// Levels 15 to 22 played as a player plays them: picked on the level select, four phases won,
// the reward scene and the rating kept; their ratings, hearts, cue spots and phase rows.
#include <algorithm>

#include "late_fixture.hpp"
#include "shell/shell_steps.hpp"

using latetest::LateGame;

namespace {
constexpr int kLevels[] = {15, 16, 17, 18, 19, 20, 21, 22};

// Back on the level select after the reward scene of the level just completed.
void throughRewardScene(LateGame& g) {
    // A failed ASSERT here leaves this helper only, and the calling test goes on with its next
    // line.
    g.host->advance(7000);
    eng::Clip* next = g.host->clip("bigchar.nextbtn");
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(next->visible);
    g.host->tap("bigchar.nextbtn");
    ASSERT_EQ(g.main().currentLabel(), "select_page");
}

// The rating as flushed to the record, not the one the main clip holds. The result is -1 when
// nothing was flushed or the value is not a number, which no rating expected here can equal.
double storedRate(LateGame& g, int lev) {
    headless::MemoryRecord& r = g.host->record.store("levels");
    auto v = r.flushedValue("rate" + std::to_string(lev));
    return v && std::holds_alternative<double>(*v) ? std::get<double>(*v) : -1;
}
}  // namespace

TEST(LatePlaythrough, EachLevelFromTheLevelSelectToTheRewardScene) {
    for (int lev : kLevels) {
        // Built with 0 because the level is picked through the shell below, and with a seed of its
        // own for each level, 95 for level 15 up to 102 for level 22.
        LateGame g(0, 80 + static_cast<unsigned long long>(lev));
        g.toTitle();
        shelltest::toLevelSelect(g);
        shelltest::pickLevel(g, lev);
        ASSERT_EQ(g.main().currentLabel(), "gamepage1") << lev;
        g.entered();
        ASSERT_NE(g.level(), nullptr) << lev;
        EXPECT_EQ(g.host->clip("cont_mc.level" + std::to_string(lev)), g.level());
        EXPECT_EQ(g.L().lastPhase(), 4);
        for (int phase = 1; phase <= 4; ++phase) {
            g.toPlay();
            ASSERT_TRUE(g.winPhase()) << "level " << lev << " phase " << phase;
            // Only phases 1 to 3 are followed by a phase panel; phase 4 leads to the reward scene.
            if (phase < 4) g.nextPhase();
        }
        const int rate = g.main().rate[static_cast<std::size_t>(lev)];
        EXPECT_GE(rate, 2) << lev;
        // A slot still at 1 has not been rated, so this shows that the finish wrote to its own
        // level's slot and no other.
        for (int other = 1; other <= 33; ++other)
            if (other != lev) {
                EXPECT_EQ(g.main().rate[static_cast<std::size_t>(other)], 1) << lev << " wrote rate" << other;
            }
        throughRewardScene(g);
        EXPECT_EQ(g.level(), nullptr);
        EXPECT_EQ(g.host->clip("comm.comlevel.leve" + std::to_string(lev) + ".star" + std::to_string(lev))->currentFrame(), rate);
        // The store is restarted before the reading, so the check is on what was saved.
        g.host->record.store("levels").restart();
        EXPECT_EQ(storedRate(g, lev), rate) << lev;
    }
}

TEST(LateLevels, TheRatingComesFromTheSecondsLeftWithItsBoundsIncluded) {
    // A second under, on or a second over one of the level's thresholds (0 to 2).
    struct Case {
        int lev, threshold;
        double past;
    };
    for (Case c : {Case{18, 2, 0}, Case{18, 2, -1}, Case{18, 1, -1}, Case{21, 2, 0}, Case{21, 1, 0},
                   Case{21, 0, 0}, Case{15, 2, 1}, Case{16, 1, 1}, Case{22, 0, 1}}) {
        // Gives both the seconds to finish with and the rating expected for them. An offset of 0
        // lands on the threshold itself, which shows to which side the bound belongs.
        const auto [left, rate] = gametest::finishNear(c.lev, c.threshold, c.past);
        LateGame g(c.lev, 29);
        g.completeWith(left);
        g.host->advance(200);
        EXPECT_EQ(g.main().rate[static_cast<std::size_t>(c.lev)], rate) << "level " << c.lev << " with " << left << " s";
        EXPECT_FALSE(g.panelIn()) << "no phase panel after phase 4";
    }
}

TEST(LateLevels, ALaterFinishWithFewerSecondsLeftLowersTheSlot) {
    LateGame g(0, 33);
    g.toTitle();
    shelltest::toLevelSelect(g);
    // The better finish comes first: if the slot kept the best rating, the second round would
    // still show 4. The reward scene ends on the level select, from where the same game picks the
    // level again.
    for (auto [left, rate] : {std::pair{12.0, 4}, std::pair{3.0, 2}}) {
        shelltest::pickLevel(g, 18);
        g.entered();
        g.completeWith(left);
        throughRewardScene(g);
        EXPECT_EQ(g.host->clip("comm.comlevel.leve18.star18")->currentFrame(), rate);
        EXPECT_EQ(storedRate(g, 18), rate);
    }
}

TEST(LateLevels, AHeartRisesFromItsLevelsSpawnSpotToItsRiseInOneSecond) {
    for (int lev : {17, 18, 19, 21, 22}) {
        const game::LevelData& d = gametest::tableLevel(lev);
        const struct {
            int lev;
            double x, y, rise;
        } c{lev, d.heartSpot.x, d.heartSpot.y, d.heartRise};
        LateGame g(c.lev, 41);
        g.toPlay();
        eng::Clip* box = g.main().cont_mc();
        g.pressCouple();
        // Looks afresh at each call, since the heart does not exist until some ticks after the
        // press. The container holds the level too, so the first child that is not the level is
        // taken, or null.
        auto heart = [&]() -> eng::Clip* {
            for (const auto& k : box->children())
                if (k.get() != g.level()) return k.get();
            return nullptr;
        };
        ASSERT_TRUE(g.tickUntil([&] { return heart() != nullptr; }, 30)) << c.lev;
        g.release();
        eng::Clip* h = heart();
        // The heart is destroyed at the end of its rise and h then dangles; the reference turns
        // null instead, and so can be asked whether the heart is still there.
        eng::Ref<eng::Clip> ref(h);
        EXPECT_EQ(h->x, c.x) << c.lev;
        // The heart may already have made its first step when it is seen. One second is 30 ticks,
        // so a rise of 90 would allow it to be 3 off.
        EXPECT_NEAR(h->y, c.y, (c.y - c.rise) / 30 + 1e-9) << c.lev;
        g.host->advance(500);
        ASSERT_NE(ref.get(), nullptr);
        EXPECT_GT(h->y, c.rise) << c.lev;
        EXPECT_LT(h->y, c.y) << c.lev;
        // 1060 ms since the heart was found, just over its one second.
        g.host->advance(560);
        EXPECT_EQ(ref.get(), nullptr) << "level " << c.lev << ": gone after its rise";
    }
    // Levels 17 and 19 bring the couple to their spots, though their hearts start apart.
    for (int lev : {17, 19}) {
        LateGame g(lev, 42);
        g.toPlay();
        g.host->advance(1100);  // the couple's 1 s tween-in began just before
        EXPECT_EQ(g.couple().x, gametest::tableLevel(lev).coupleSpot.x) << lev;
        EXPECT_EQ(g.couple().y, gametest::tableLevel(lev).coupleSpot.y) << lev;
    }
}

TEST(LateLevels, EachPhaseShowsItsWatchersCountsDownItsRowAndCuesEachAtHisOwnSpot) {
    for (int lev : kLevels) {
        LateGame g(lev, 51);
        const game::LevelData& d = gametest::tableLevel(lev);
        for (int phase = 1; phase <= 4; ++phase) {
            g.toPlay();
            // Phases count from 1 and the table's rows from 0.
            EXPECT_EQ(g.L().timerCnt, d.phases[static_cast<std::size_t>(phase - 1)].levelTime) << lev << " phase " << phase;
            for (int w = 1; w <= 4; ++w) EXPECT_EQ(g.watcher(w).visible, w <= phase) << lev << " phase " << phase;
            EXPECT_FALSE(g.child("exlife")->visible);
            std::vector<int> seen;
            for (int k = 0; k < phase; ++k) {
                // Read before the cue comes: ranCnt is the place in the shuffled order of the
                // watcher who is next.
                const int w = g.L().genArray[static_cast<std::size_t>(g.L().ranCnt)];
                g.untilCueOf(w);
                EXPECT_EQ(g.cue().x, d.cueSpots[static_cast<std::size_t>(w - 1)].x) << lev << " watcher " << w;
                EXPECT_EQ(g.cue().y, d.cueSpots[static_cast<std::size_t>(w - 1)].y) << lev << " watcher " << w;
                seen.push_back(w);
                // By the time he looks ranCnt has moved on, so the next round reads the next
                // watcher and not the same one again.
                g.waitUntil([&] { return g.L().caughtVar; });
            }
            // The order is random, so only the set is compared: in phase 3 the cues 3, 1, 2 pass,
            // while 1, 1, 3 would fail.
            std::sort(seen.begin(), seen.end());
            std::vector<int> all;
            for (int w = 1; w <= phase; ++w) all.push_back(w);
            EXPECT_EQ(seen, all) << lev << " phase " << phase;
            if (phase < 4) {
                g.playTick();
                ASSERT_TRUE(g.winPhase()) << lev << " phase " << phase;
                g.nextPhase();
            }
        }
    }
}

TEST(LateLevels, ReplaysGoByTheTryFrameAndKeepWatcherThreeHiddenUntilPhase3) {
    // (Where each level's frames "play" and "try" stand: LevelTable.TheShippedTable...)
    for (int lev : {20, 21, 22}) {
        LateGame g(lev, 61);
        for (int phase = 1; phase <= 2; ++phase) {
            g.toPlay();
            // Lose the phase by three catches, then replay it.
            ASSERT_NE(g.untilAnyLooking(), 0);
            // Each press while he looks is a catch. The condition is tested once more after the
            // last step, so the third press may be the one that ends the phase.
            ASSERT_TRUE(gametest::stepUntil([&] { return g.L().endVar; }, 3, [&] {
                g.pressCouple();
                g.release();
            }));
            EXPECT_FALSE(g.watcher(3).visible);
            // One watcher has looked. Phase 1 has a single entry, so the index wraps from 0 back
            // to 0; phase 2 has two, so it stands at 1.
            EXPECT_EQ(g.L().ranCnt, phase == 1 ? 0 : 1) << "the cue order has moved on";
            g.tryAgain();
            EXPECT_EQ(g.L().currentLabel(), "play");
            EXPECT_EQ(g.L().ranCnt, 0) << "the try frame starts the order again";
            g.toPlay();
            // A replay repeats the phase that was lost and does not fall back to phase 1.
            EXPECT_EQ(g.L().levels, phase);
            EXPECT_FALSE(g.watcher(3).visible) << lev << " replay of phase " << phase;
            EXPECT_EQ(g.watcher(2).visible, phase == 2);
            // The replayed phase has to be won to get on to the next one, and after phase 2 to
            // phase 3, where watcher 3 appears.
            ASSERT_TRUE(g.winPhase());
            g.nextPhase();
        }
        g.toPlay();
        EXPECT_TRUE(g.watcher(3).visible) << lev << " phase 3";
    }
}
