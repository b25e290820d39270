// What levels 23 to 33 differ in: their phase tables, where the couple and the hearts go and
// where each watcher's cue plays.
#include "late_b_fixture.hpp"

using lateb::LateGame;

namespace {
struct Spots {
    int lev;
    eng::Point couple, heart;
};
// Levels 23 to 30 raise hearts from their own spot to y 200.
const Spots kSpots[] = {
    {23, {653, 590}, {687, 479}}, {24, {793, 590}, {827, 479}}, {25, {516, 590}, {547, 471}},
    {26, {838, 590}, {875, 479}}, {27, {653, 590}, {687, 475}}, {28, {468, 590}, {503, 475}},
    {29, {708, 591}, {740, 470}}, {30, {727, 590}, {759, 471}},
};
}  // namespace

TEST(Levels23To33Data, TheCoupleMovesInToItsSpotAndHeartsRiseFromTheirsToY200) {
    for (const Spots& s : kSpots) {
        LateGame g(s.lev, 2);
        g.toPlay();
        g.host->advance(1000);
        EXPECT_EQ(g.couple().x, s.couple.x) << s.lev;
        EXPECT_EQ(g.couple().y, s.couple.y) << s.lev;
        g.pressCouple();
        ASSERT_TRUE(g.tickUntil([&] { return g.heartsUp() != 0; }, 30)) << s.lev;
        eng::Ref<eng::Clip> heart(g.main().cont_mc()->children().back().get());
        EXPECT_EQ(heart->x, s.heart.x) << s.lev;
        EXPECT_EQ(heart->y, s.heart.y) << s.lev;
        // Its last place seen before it goes: straight up to the rise.
        double lastX = heart->x, lastY = heart->y;
        ASSERT_TRUE(g.tickUntil(
            [&] {
                if (!heart.get() || !heart->visible) return true;
                lastX = heart->x, lastY = heart->y;
                return false;
            },
            60))
            << s.lev;
        EXPECT_NEAR(lastY, 200, 10) << s.lev;
        EXPECT_EQ(lastX, s.heart.x) << s.lev;
        EXPECT_EQ(heart.get(), nullptr) << "removed once risen";
        g.release();
    }
    // Levels 31 to 33 tween their couple in to their own spots as well.
    for (auto [lev, x, y] : {std::tuple{31, 609.0, 513.0}, {32, 609.0, 566.0}, {33, 669.0, 377.0}}) {
        LateGame g(lev, 2);
        g.toPlay();
        g.host->advance(1000);
        EXPECT_EQ(g.couple().x, x) << lev;
        EXPECT_EQ(g.couple().y, y) << lev;
    }
}

TEST(Levels23To33Data, PhaseThreeAndFourCountdownsFollowEachLevelsTable) {
    struct Case {
        int lev;
        double third, fourth;
    };
    for (Case c : {Case{23, 80, 100}, Case{24, 90, 110}, Case{27, 90, 110}, Case{30, 90, 110}, Case{31, 80, 100},
                   Case{32, 80, 100}, Case{33, 80, 100}}) {
        LateGame g(c.lev, 3);
        g.reachPhase(3);
        EXPECT_EQ(g.L().timerCnt, c.third) << c.lev;
        ASSERT_TRUE(g.winPhase());
        g.nextPhase();
        g.toPlay();
        EXPECT_EQ(g.L().timerCnt, c.fourth) << c.lev;
    }
}

TEST(Levels23To33Data, TheLastPhasesMeterIsFullAfterItsCountOfKissingTicks) {
    // 0.1 a tick: 995 ticks sum to just under 99.5, so the 996th fills it; 0.09 needs 1106.
    for (auto [lev, ticks] : {std::pair{23, 1106}, {24, 996}, {28, 996}, {32, 996}}) {
        LateGame g(lev, 4);
        g.reachPhase(4);
        const double s0 = g.main().levelScore;
        // Kissing in several goes, tapping the watchers back between them.
        ASSERT_TRUE(g.playUntil(
            [&] {
                EXPECT_EQ(g.L().lifeCnt, 0) << lev;
                return g.main().levelScore - s0 >= ticks - 1 || g.L().lifeCnt != 0;
            },
            30 * 300))
            << lev;
        ASSERT_EQ(g.L().lifeCnt, 0) << lev;
        if (g.held) g.release();
        EXPECT_EQ(g.main().levelScore - s0, ticks - 1) << lev;
        EXPECT_EQ(g.meterFrame(), 99) << lev;
        // A safe moment: nobody looks and the next cue is still to come.
        g.waitUntil([&] { return !g.L().caughtVar && g.host->runtime().timerActive(g.L().setId3); });
        ASSERT_EQ(g.L().levels, 4);
        g.pressCouple();
        g.release();
        EXPECT_EQ(g.meterFrame(), 100) << lev;
        g.host->advance(200);
        EXPECT_EQ(g.L().levels, 5) << lev;
    }
}

TEST(Levels23To33Data, EachPhaseShowsExactlyItsWatchersAlsoWhenAFailedPhaseIsReplayed) {
    for (int lev : {23, 26, 30, 32}) {
        LateGame g(lev, 12);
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

TEST(Levels23To33Data, TheBusyFourthWatcherRunsFromEachPhaseStartAndRestsAgainBeforeHisFirstCue) {
    for (int lev : {23, 27, 30}) {
        LateGame g(lev, 14);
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
        g.waitUntil([&] { return g.L().caughtVar && g.L().valustor == 4; }, 600);
        EXPECT_EQ(g.looking(), 4) << lev;
    }
}

TEST(Levels23To33Data, TheExtraLifeOfTheLastPhaseIsDrawnAboveEverythingInTheLevel) {
    LateGame g(25, 15);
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
    EXPECT_EQ(extra->x, 829.7) << "in life1's slot";
    EXPECT_EQ(g.L().children().back().get(), extra);
}
