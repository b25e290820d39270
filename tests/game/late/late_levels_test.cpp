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
    g.host->advance(7000);
    eng::Clip* next = g.host->clip("bigchar.nextbtn");
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(next->visible);
    g.host->tap("bigchar.nextbtn");
    ASSERT_EQ(g.main().currentLabel(), "select_page");
}

double storedRate(LateGame& g, int lev) {
    headless::MemoryRecord& r = g.host->record.store("levels");
    auto v = r.flushedValue("rate" + std::to_string(lev));
    return v && std::holds_alternative<double>(*v) ? std::get<double>(*v) : -1;
}
}  // namespace

TEST(LatePlaythrough, EachLevelFromTheLevelSelectToTheRewardScene) {
    for (int lev : kLevels) {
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
            if (phase < 4) g.nextPhase();
        }
        const int rate = g.main().rate[static_cast<std::size_t>(lev)];
        EXPECT_GE(rate, 2) << lev;
        for (int other = 1; other <= 33; ++other)
            if (other != lev) {
                EXPECT_EQ(g.main().rate[static_cast<std::size_t>(other)], 1) << lev << " wrote rate" << other;
            }
        throughRewardScene(g);
        EXPECT_EQ(g.level(), nullptr);
        EXPECT_EQ(g.host->clip("comm.comlevel.leve" + std::to_string(lev) + ".star" + std::to_string(lev))->currentFrame(), rate);
        g.host->record.store("levels").restart();
        EXPECT_EQ(storedRate(g, lev), rate) << lev;
    }
}

TEST(LateLevels, TheRatingComesFromTheSecondsLeftWithItsBoundsIncluded) {
    struct Case {
        int lev;
        double left;
        int rate;
    };
    for (Case c : {Case{18, 10, 4}, Case{18, 9, 3}, Case{18, 4, 2}, Case{21, 10, 4}, Case{21, 5, 3},
                   Case{21, 1, 2}, Case{15, 11, 4}, Case{16, 6, 3}, Case{22, 2, 2}}) {
        LateGame g(c.lev, 29);
        g.completeWith(c.left);
        g.host->advance(200);
        EXPECT_EQ(g.main().rate[static_cast<std::size_t>(c.lev)], c.rate) << "level " << c.lev << " with " << c.left << " s";
        EXPECT_FALSE(g.panelIn()) << "no phase panel after phase 4";
    }
}

TEST(LateLevels, ALaterFinishWithFewerSecondsLeftLowersTheSlot) {
    LateGame g(0, 33);
    g.toTitle();
    shelltest::toLevelSelect(g);
    for (auto [left, rate] : {std::pair{12.0, 4}, std::pair{3.0, 2}}) {
        shelltest::pickLevel(g, 18);
        g.entered();
        g.completeWith(left);
        throughRewardScene(g);
        EXPECT_EQ(g.host->clip("comm.comlevel.leve18.star18")->currentFrame(), rate);
        EXPECT_EQ(storedRate(g, 18), rate);
    }
}

TEST(LateLevels, AHeartRisesFromItsLevelsSpawnSpotToY200InOneSecond) {
    struct Case {
        int lev;
        double x, y;
    };
    for (Case c : {Case{17, 611, 460}, Case{18, 919, 487}, Case{19, 619, 483}, Case{21, 707, 511}, Case{22, 391, 480}}) {
        LateGame g(c.lev, 41);
        g.toPlay();
        eng::Clip* box = g.main().cont_mc();
        g.pressCouple();
        auto heart = [&]() -> eng::Clip* {
            for (const auto& k : box->children())
                if (k.get() != g.level()) return k.get();
            return nullptr;
        };
        ASSERT_TRUE(g.tickUntil([&] { return heart() != nullptr; }, 30)) << c.lev;
        g.release();
        eng::Clip* h = heart();
        eng::Ref<eng::Clip> ref(h);
        EXPECT_EQ(h->x, c.x) << c.lev;
        EXPECT_NEAR(h->y, c.y, (c.y - 200) / 30 + 1e-9) << c.lev;
        g.host->advance(500);
        ASSERT_NE(ref.get(), nullptr);
        EXPECT_GT(h->y, 200) << c.lev;
        EXPECT_LT(h->y, c.y) << c.lev;
        g.host->advance(560);
        EXPECT_EQ(ref.get(), nullptr) << "level " << c.lev << ": gone after its rise";
    }
    // Levels 17 and 19 bring the couple to the same spot, though their hearts start apart.
    for (int lev : {17, 19}) {
        LateGame g(lev, 42);
        g.toPlay();
        g.host->advance(1100);  // the couple's 1 s tween-in began just before
        EXPECT_EQ(g.couple().x, 579) << lev;
        EXPECT_EQ(g.couple().y, 590) << lev;
    }
}

TEST(LateLevels, EachPhaseShowsItsWatchersCountsDownItsRowAndCuesEachAtHisOwnSpot) {
    // A few spots as the scenes were drawn around them, whatever the phase.
    struct Known {
        int lev, w;
        double x, y;
    };
    const Known known[] = {{18, 3, 1200, 434}, {20, 2, 290, 273}, {15, 1, 1206, 168}, {16, 4, 974, 305}, {22, 3, 117, 666}};
    int knownSeen = 0;
    for (int lev : kLevels) {
        LateGame g(lev, 51);
        const game::LevelData& d = g.L().data();
        const double times[] = {60, 70, 80, 100};
        for (int phase = 1; phase <= 4; ++phase) {
            g.toPlay();
            EXPECT_EQ(g.L().timerCnt, times[phase - 1]) << lev << " phase " << phase;
            for (int w = 1; w <= 4; ++w) EXPECT_EQ(g.watcher(w).visible, w <= phase) << lev << " phase " << phase;
            EXPECT_FALSE(g.child("exlife")->visible);
            std::vector<int> seen;
            for (int k = 0; k < phase; ++k) {
                const int w = g.L().genArray[static_cast<std::size_t>(g.L().ranCnt)];
                g.untilCueOf(w);
                EXPECT_EQ(g.cue().x, d.cueSpots[static_cast<std::size_t>(w - 1)].x) << lev << " watcher " << w;
                EXPECT_EQ(g.cue().y, d.cueSpots[static_cast<std::size_t>(w - 1)].y) << lev << " watcher " << w;
                for (const Known& spot : known)
                    if (spot.lev == lev && spot.w == w) {
                        EXPECT_EQ(g.cue().x, spot.x) << lev << " watcher " << w << " phase " << phase;
                        EXPECT_EQ(g.cue().y, spot.y) << lev << " watcher " << w << " phase " << phase;
                        ++knownSeen;
                    }
                seen.push_back(w);
                g.waitUntil([&] { return g.L().caughtVar; });
            }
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
    // Level 18's watcher 3 in phases 3 and 4, level 20's watcher 2 in phases 2 to 4, and so on.
    EXPECT_EQ(knownSeen, 2 + 3 + 4 + 1 + 2);
}

TEST(LateLevels, ReplaysGoByTheTryFrameAndKeepWatcherThreeHiddenUntilPhase3) {
    for (int lev : kLevels) {
        LateGame g(lev, 3);
        EXPECT_EQ(g.L().symbol()->frameOfLabel("play"), 1) << lev;
        EXPECT_EQ(g.L().symbol()->frameOfLabel("try"), 10) << lev;
    }
    for (int lev : {20, 21, 22}) {
        LateGame g(lev, 61);
        for (int phase = 1; phase <= 2; ++phase) {
            g.toPlay();
            // Lose the phase by three catches, then replay it.
            ASSERT_NE(g.untilAnyLooking(), 0);
            ASSERT_TRUE(gametest::stepUntil([&] { return g.L().endVar; }, 3, [&] {
                g.pressCouple();
                g.release();
            }));
            EXPECT_FALSE(g.watcher(3).visible);
            EXPECT_EQ(g.L().ranCnt, phase == 1 ? 0 : 1) << "the cue order has moved on";
            g.tryAgain();
            EXPECT_EQ(g.L().currentLabel(), "play");
            EXPECT_EQ(g.L().ranCnt, 0) << "the try frame starts the order again";
            g.toPlay();
            EXPECT_EQ(g.L().levels, phase);
            EXPECT_FALSE(g.watcher(3).visible) << lev << " replay of phase " << phase;
            EXPECT_EQ(g.watcher(2).visible, phase == 2);
            ASSERT_TRUE(g.winPhase());
            g.nextPhase();
        }
        g.toPlay();
        EXPECT_TRUE(g.watcher(3).visible) << lev << " phase 3";
    }
}
