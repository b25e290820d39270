// The level table's rows as the scenes play them: frames, spots and phases; where the couple and
// the hearts go, the countdowns and meters of the last phases, which watchers each phase shows.
#include "level_fixture.hpp"

using leveltest::LevelGame;

TEST(LevelData, EachLevelPlaysItsOwnFramesSpotsAndPhases) {
    for (int lev : {1, 6, 8, 9}) {
        const facts::Level& c = facts::level(lev);
        LevelGame g(lev);
        const eng::Symbol& s = *g.L().symbol();
        // Play runs up to the frame labelled "try".
        const int tryFrame = s.frameOfLabel("try").value_or(0);
        EXPECT_EQ(s.labelAt(1), "play") << lev;
        EXPECT_EQ(s.labelAt(tryFrame - 1), "play") << lev;
        g.toPlay();
        g.host->advance(1000);
        EXPECT_EQ(g.couple().x, c.couple.x) << lev;
        EXPECT_EQ(g.couple().y, c.couple.y) << lev;
        // The first heart starts at the heart spot and rises to the level's height.
        g.pressCouple();
        g.host->advance(420);
        eng::Clip* heart = nullptr;
        for (const auto& k : g.main().levelContainer()->children())
            if (k->symbol() && k->symbol()->name == "heart") heart = k.get();
        ASSERT_NE(heart, nullptr) << lev;
        ASSERT_TRUE(c.heart.has_value()) << lev;
        EXPECT_EQ(heart->x, c.heart->x) << lev;
        EXPECT_NEAR(heart->y, c.heart->y, (c.heart->y - c.heartRise) * 0.05) << lev;
        eng::Ref<eng::Clip> ref(heart);
        g.host->advance(600);
        if (ref) {
            EXPECT_LT(ref->y, c.heart->y - (c.heart->y - c.heartRise) * 0.5) << lev;
        }
        g.release();
    }
}

TEST(LevelData, FourPhaseLevelsShowTheirFourthWatcherInPhaseFourOnly) {
    LevelGame g(8, 5);
    g.toPlay();
    for (int phase = 1; phase <= 4; ++phase) {
        for (int w = 1; w <= 4; ++w) EXPECT_EQ(g.watcher(w).visible, w <= phase) << "phase " << phase << " watcher " << w;
        EXPECT_EQ(static_cast<int>(g.L().cueOrder().size()), phase);
        EXPECT_EQ(g.L().secondsLeft(), facts::level(8).phases[static_cast<std::size_t>(phase - 1)].seconds);
        if (phase == 4) break;
        ASSERT_TRUE(g.winPhase());
        g.nextPhase();
        g.toPlay();
        EXPECT_EQ(g.L().nextCue(), 0);
        EXPECT_EQ(g.L().livesLost(), 0);
    }
    // A failed phase 4 is replayed as phase 4, every watcher idle, the extra life hidden.
    ASSERT_TRUE(g.tickUntil([&] { return g.L().watcherLooking(); }, 30 * 20));
    for (int i = 0; i < 3; ++i) {
        g.pressCouple();
        g.release();
    }
    g.tryAgain();
    EXPECT_EQ(g.L().phase(), 4);
    for (int w = 1; w <= 4; ++w) {
        EXPECT_TRUE(g.watcher(w).visible);
        EXPECT_EQ(g.watcher(w).currentFrame(), 1);
    }
    EXPECT_FALSE(g.child("exlife")->visible);
}

TEST(LevelData, TheCoupleMovesInToItsSpotAndHeartsRiseFromTheirs) {
    // Every level tweens its couple in to its own spot, and each with extras raises hearts from
    // its own spot to its own rise.
    for (int lev = 1; lev <= 33; ++lev) {
        const facts::Level& d = facts::level(lev);
        LevelGame g(lev, 2);
        g.toPlay();
        g.host->advance(1000);
        EXPECT_EQ(g.couple().x, d.couple.x) << lev;
        EXPECT_EQ(g.couple().y, d.couple.y) << lev;
        if (!d.heart) continue;
        g.pressCouple();
        ASSERT_TRUE(g.tickUntil([&] { return g.heartsUp() != 0; }, 30)) << lev;
        eng::Ref<eng::Clip> heart(g.main().levelContainer()->children().back().get());
        EXPECT_EQ(heart->x, d.heart->x) << lev;
        EXPECT_EQ(heart->y, d.heart->y) << lev;
        // Its last place seen before it goes: straight up to the rise.
        double lastX = heart->x, lastY = heart->y;
        ASSERT_TRUE(g.tickUntil(
            [&] {
                if (!heart.get() || !heart->visible) return true;
                lastX = heart->x, lastY = heart->y;
                return false;
            },
            60))
            << lev;
        EXPECT_NEAR(lastY, d.heartRise, (d.heart->y - d.heartRise) / 30 + 1e-6) << lev << ": within a tick's rise of the top";
        EXPECT_EQ(lastX, d.heart->x) << lev;
        EXPECT_EQ(heart.get(), nullptr) << "removed once risen";
        g.release();
    }
}

TEST(LevelData, PhaseThreeAndFourCountdownsFollowEachLevelsTable) {
    for (int lev : {23, 24, 27, 30, 31, 32, 33}) {
        const std::vector<facts::Phase>& rows = facts::level(lev).phases;
        LevelGame g(lev, 3);
        g.reachPhase(3);
        EXPECT_EQ(g.L().secondsLeft(), rows[2].seconds) << lev;
        ASSERT_TRUE(g.winPhase());
        g.nextPhase();
        g.toPlay();
        EXPECT_EQ(g.L().secondsLeft(), rows[3].seconds) << lev;
    }
}

TEST(LevelData, TheLastPhasesMeterIsFullAfterItsCountOfKissingTicks) {
    for (int lev : {23, 24, 28, 32}) {
        // The meter shows the running sum of its step, rounded: at 0.1 a tick 995 ticks sum to
        // just under 99.5, so the 996th fills it; 0.09 needs 1106.
        const int ticks = facts::level(lev).phases[3].fillTicks;
        LevelGame g(lev, 4);
        g.reachPhase(4);
        const double s0 = g.main().kissScore();
        // Kissing in several goes, tapping the watchers back between them.
        ASSERT_TRUE(g.playUntil(
            [&] {
                EXPECT_EQ(g.L().livesLost(), 0) << lev;
                return g.main().kissScore() - s0 >= ticks - 1 || g.L().livesLost() != 0;
            },
            30 * 300))
            << lev;
        ASSERT_EQ(g.L().livesLost(), 0) << lev;
        if (g.held) g.release();
        EXPECT_EQ(g.main().kissScore() - s0, ticks - 1) << lev;
        EXPECT_EQ(g.meterFrame(), 99) << lev;
        // A safe moment: nobody looks and the next cue is still to come.
        g.waitUntil([&] { return !g.L().watcherLooking() && g.host->runtime().timerActive(g.L().cueTimer()); });
        ASSERT_EQ(g.L().phase(), 4);
        g.pressCouple();
        g.release();
        EXPECT_EQ(g.meterFrame(), 100) << lev;
        g.host->advance(200);
        EXPECT_EQ(g.L().phase(), 5) << lev;
    }
}

TEST(LevelData, EachPhaseShowsExactlyItsWatchersAlsoWhenAFailedPhaseIsReplayed) {
    for (int lev : {23, 26, 30, 32}) {
        LevelGame g(lev, 12);
        auto shown = [&](int phase) {
            for (int w = 1; w <= 4; ++w) EXPECT_EQ(g.watcher(w).visible, w <= phase) << lev << " phase " << phase << " man" << w;
            if (eng::Clip* x = g.child("exlife")) {
                EXPECT_FALSE(x->visible) << lev;
            }
        };
        for (int phase = 1; phase <= 4; ++phase) {
            g.toPlay();
            shown(phase);
            if (phase <= 2) {
                // Three catches fail the phase; its replay shows the same watchers.
                for (int catchNo = 1; catchNo <= 3; ++catchNo) {
                    g.waitUntil([&] { return g.looking() != 0; });
                    g.pressCouple();
                    g.host->tick();
                    g.release();
                    if (catchNo < 3) g.tapWatcher(g.looking());
                }
                g.tryAgain();
                g.toPlay();
                shown(phase);
            }
            if (phase < 4) {
                ASSERT_TRUE(g.winPhase()) << lev << " phase " << phase;
                g.nextPhase();
            }
        }
    }
}

TEST(LevelData, TheBusyFourthWatcherRunsFromEachPhaseStartAndRestsAgainBeforeHisFirstCue) {
    for (int lev : {23, 27, 30}) {
        LevelGame g(lev, 14);
        for (int phase = 1; phase <= 4; ++phase) {
            // About 1.1 s after the phase start the tween-in sets him going, hidden or not.
            bool ran = false;
            while (g.sincePhaseStart() < 3600) {
                g.host->tick();
                ran = ran || g.watcher(4).currentFrame() > 2;
            }
            EXPECT_TRUE(ran) << lev << " phase " << phase;
            EXPECT_EQ(g.watcher(4).currentFrame(), 1) << "back at rest by himself";
            EXPECT_EQ(g.watcher(4).visible, phase == 4);
            g.toPlay();
            if (phase < 4) {
                ASSERT_TRUE(g.winPhase()) << lev << " phase " << phase;
                g.nextPhase();
            }
        }
        // In phase 4 his cue finds him idle: he turns like any watcher.
        g.untilCueOf(4);
        g.waitUntil([&] { return g.L().watcherLooking() && g.L().lastTurned() == 4; }, 600);
        EXPECT_EQ(g.looking(), 4) << lev;
    }
}

TEST(LevelData, TheExtraLifeOfTheLastPhaseIsDrawnAboveEverythingInTheLevel) {
    LevelGame g(25, 15);
    g.reachPhase(4);
    g.waitUntil([&] { return g.looking() != 0; });
    g.pressCouple();
    g.host->tick();
    g.release();
    eng::Clip* extra = g.child("exlife");
    ASSERT_TRUE(extra->visible);
    g.tap(*extra);
    EXPECT_EQ(g.L().children().back().get(), extra);
    g.host->advance(1100);
    EXPECT_EQ(extra->x, facts::hudSpot("life1").x) << "in life1's slot";
    EXPECT_EQ(g.L().children().back().get(), extra);
}
