// Each plain level played as a player plays it: picked on the level select, four phases won, the
// reward scene, and back on the level select with the rating kept in the record.
#include <algorithm>
#include <numeric>

#include "plain_fixture.hpp"
#include "shell/shell_steps.hpp"

using plaintest::PlainGame;

// The fixture starts with level 0 and the level is opened through the title and the level select,
// so the shell's own path into a level and out of it is covered along with the play.
TEST(PlainPlaythrough, EachLevelFromTheLevelSelectToTheRewardScene) {
    for (int lev : {2, 3, 4, 5, 7, 10, 11, 12, 13, 14}) {
        // The seed is 60 plus the level number, 62 for level 2 and 74 for level 14, so each level
        // has a fixed seed of its own.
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
        // How well the simulated player does decides the rating, so it is read once here; the
        // star's frame and the stored value are then held against it instead of a fixed number.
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
        // The record gives back a variant holding a double; std::get throws if the rating was
        // stored as another type.
        EXPECT_EQ(std::get<double>(*stored), rate) << lev;
    }
}

TEST(PlainLevels, TheRatingComesFromTheSecondsLeftWithEachLevelsThresholds) {
    // On or under one of the level's thresholds (0 to 2); levels 11 to 14 have thresholds of their
    // own, so level 14 earns less than level 10 with the same seconds left.
    struct Case {
        // threshold is an index, and past is the distance from that threshold in seconds: 0
        // finishes on it, -1 one second under it. Level 11 has both cases for threshold 1, which
        // pins the edge from two sides.
        int lev, threshold;
        double past;
    };
    for (Case c : {Case{2, 1, -1}, Case{3, 1, 0}, Case{4, 2, -1}, Case{5, 2, 0}, Case{7, 0, 0}, Case{10, 2, 0},
                   Case{11, 1, -1}, Case{11, 1, 0}, Case{12, 2, -1}, Case{12, 2, 0}, Case{13, 2, 0},
                   Case{14, 1, 0}, Case{14, 1, -5}}) {
        // left has to be a value the countdown really shows, because completeWith holds the meter
        // one step short of full and waits until secondsLeft equals it exactly.
        const auto [left, rate] = gametest::finishNear(c.lev, c.threshold, c.past);
        PlainGame g(c.lev, 23);
        g.completeWith(left);
        g.host->advance(200);
        EXPECT_EQ(g.main().rate[static_cast<std::size_t>(c.lev)], rate) << "level " << c.lev << " with " << left << " s";
        EXPECT_FALSE(g.panelIn()) << "no phase panel after phase 4";
    }
}

TEST(PlainLevels, EachPhaseCuesOnlyItsOwnWatchersAtTheirSpots) {
    // Level 13 is not in this list: a self-turning watcher plays his own turn instead of the watch
    // cue, and this test reads the position of indicator_mc.
    for (int lev : {2, 3, 4, 5, 7, 10, 11, 12, 14}) {
        PlainGame g(lev, 31);
        const game::LevelData& d = g.L().data();
        for (int phase = 1; phase <= 4; ++phase) {
            g.toPlay();
            for (int w = 1; w <= 4; ++w) EXPECT_EQ(g.watcher(w).visible, w <= phase) << lev << " phase " << phase;
            // Through the whole cue order once: each cue stands on its watcher's spot.
            std::vector<int> seen;
            for (int k = 0; k < phase; ++k) {
                // The watcher is looked up before waiting, since the order differs from phase to
                // phase and untilCueOf needs to know whom to wait for.
                const int w = g.L().genArray[static_cast<std::size_t>(g.L().ranCnt)];
                g.untilCueOf(w);
                eng::Clip* cue = g.child("indicator_mc");
                EXPECT_EQ(cue->x, d.cueSpots[static_cast<std::size_t>(w - 1)].x) << lev << " watcher " << w;
                EXPECT_EQ(cue->y, d.cueSpots[static_cast<std::size_t>(w - 1)].y) << lev << " watcher " << w;
                seen.push_back(w);
                g.waitUntil([&] { return g.L().caughtVar; });
            }
            // The order is free but each watcher must come exactly once: 3, 1, 2 in phase 3 sorts
            // to 1, 2, 3 and passes, while 1, 1, 2 fails.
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
