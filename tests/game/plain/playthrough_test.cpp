// Each plain level played as a player plays it: picked on the level select, four phases won, the
// reward scene, and back on the level select with the rating kept in the record.
#include <algorithm>
#include <numeric>

#include "plain_fixture.hpp"
#include "shell/shell_steps.hpp"

using plaintest::PlainGame;

TEST(PlainPlaythrough, EachLevelFromTheLevelSelectToTheRewardScene) {
    for (int lev : {2, 3, 4, 5, 7, 10, 11, 12, 13, 14}) {
        PlainGame g(0, 60 + static_cast<unsigned long long>(lev));
        g.toTitle();
        shelltest::toLevelSelect(g);
        shelltest::pickLevel(g, lev);
        ASSERT_EQ(g.main().currentLabel(), "gamepage1") << lev;
        g.entered();
        ASSERT_NE(g.level(), nullptr) << lev;
        EXPECT_EQ(g.host->clip("cont_mc.level" + std::to_string(lev)), g.level());
        EXPECT_EQ(g.L().lastPhase(), 4);
        EXPECT_EQ(g.L().bird_mc(), nullptr) << "no distraction in level " << lev;
        for (int phase = 1; phase <= 4; ++phase) {
            g.toPlay();
            ASSERT_TRUE(g.winPhase()) << "level " << lev << " phase " << phase;
            if (phase < 4) g.nextPhase();
        }
        const int rate = g.main().rate[static_cast<std::size_t>(lev)];
        EXPECT_GE(rate, 2) << lev;
        g.host->advance(7000);
        eng::Clip* next = g.host->clip("bigchar.nextbtn");
        ASSERT_NE(next, nullptr);
        ASSERT_TRUE(next->visible) << lev;
        g.host->tap("bigchar.nextbtn");
        EXPECT_EQ(g.main().currentLabel(), "select_page") << lev;
        EXPECT_EQ(g.level(), nullptr);
        EXPECT_EQ(g.host->clip("comm.comlevel.leve" + std::to_string(lev) + ".star" + std::to_string(lev))->currentFrame(), rate);
        g.host->record.restart();
        auto stored = g.host->record.store("levels").get("rate" + std::to_string(lev));
        ASSERT_TRUE(stored.has_value()) << lev;
        EXPECT_EQ(std::get<double>(*stored), rate) << lev;
    }
}

TEST(PlainLevels, TheRatingComesFromTheSecondsLeftWithEachLevelsThresholds) {
    struct Case {
        int lev;
        double left;
        int rate;
    };
    // Levels 2 to 10 rate at 1, 5 and 10 seconds left, levels 11 to 14 at 1, 10 and 20.
    for (Case c : {Case{2, 4, 2}, Case{3, 5, 3}, Case{4, 9, 3}, Case{5, 10, 4}, Case{7, 1, 2}, Case{10, 10, 4},
                   Case{11, 9, 2}, Case{11, 10, 3}, Case{12, 19, 3}, Case{12, 20, 4}, Case{13, 20, 4},
                   Case{14, 10, 3}, Case{14, 5, 2}}) {
        PlainGame g(c.lev, 23);
        g.completeWith(c.left);
        g.host->advance(200);
        EXPECT_EQ(g.main().rate[static_cast<std::size_t>(c.lev)], c.rate) << "level " << c.lev << " with " << c.left << " s";
        EXPECT_FALSE(g.panelIn()) << "no phase panel after phase 4";
    }
}

TEST(PlainLevels, EachPhaseCuesOnlyItsOwnWatchersAtTheirSpots) {
    for (int lev : {2, 3, 4, 5, 7, 10, 11, 12, 14}) {
        PlainGame g(lev, 31);
        const game::LevelData& d = g.L().data();
        for (int phase = 1; phase <= 4; ++phase) {
            g.toPlay();
            for (int w = 1; w <= 4; ++w) EXPECT_EQ(g.watcher(w).visible, w <= phase) << lev << " phase " << phase;
            // Through the whole cue order once: each cue stands on its watcher's spot.
            std::vector<int> seen;
            for (int k = 0; k < phase; ++k) {
                const int w = g.L().genArray[static_cast<std::size_t>(g.L().ranCnt)];
                g.untilCueOf(w);
                eng::Clip* cue = g.child("indicator_mc");
                EXPECT_EQ(cue->x, d.cueSpots[static_cast<std::size_t>(w - 1)].x) << lev << " watcher " << w;
                EXPECT_EQ(cue->y, d.cueSpots[static_cast<std::size_t>(w - 1)].y) << lev << " watcher " << w;
                seen.push_back(w);
                g.waitUntil([&] { return g.L().caughtVar; });
            }
            std::sort(seen.begin(), seen.end());
            std::vector<int> all(static_cast<std::size_t>(phase));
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
