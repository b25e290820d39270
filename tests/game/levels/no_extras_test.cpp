// Levels 31 to 33 have no hearts, no lips and no extra life; level 32 keeps standing watchers,
// its fourth one a watcher like the others.
#include "level_fixture.hpp"

using leveltest::LevelGame;

// Hearts and score both come from a held kiss, so the test holds one for 30 ticks and checks that
// the score moves while the hearts stay away.
TEST(NoExtras, KissingRaisesNoHeartWhileTheKissScoreStillGrows) {
    for (int lev : {31, 32, 33}) {
        LevelGame g(lev, 3);
        g.toPlay();
        g.pressCouple();
        const double score = g.main().kissScore();
        g.host->tick(30);
        // One point a tick. The score is read after the press, so whatever the press itself may
        // add stays out of the sum.
        EXPECT_EQ(g.main().kissScore(), score + 30) << lev;
        EXPECT_EQ(g.heartsUp(), 0) << lev;
        // 0 is the id of a timer that was not started, so this rules out an interval that runs but
        // happens to show nothing.
        EXPECT_EQ(g.L().heartTimer(), 0) << lev;
        g.release();
        EXPECT_EQ(g.couple().currentFrame(), 1);
        EXPECT_GT(g.L().meterSum(), 4) << "the meter keeps its progress";
    }
}

// The level clears its heart and lips timers without asking whether they ran. Here their ids are
// still unset, and clearing such an id must not hit the countdown, the total clock or the cue
// timer.
TEST(NoExtras, ClearingTheHeartAndLipsTimersThatNeverRanStopsNothingElse) {
    LevelGame g(32, 4);
    g.toPlay();
    g.pressCouple();
    g.host->tick(3);
    g.release();                        // clears the heart timer
    g.tap(*g.child("pause_mc"));        // and again
    g.tap(*g.child("pauseBg_mc.pause_btngea"));
    EXPECT_TRUE(g.countdownRunning());
    EXPECT_TRUE(g.host->runtime().timerActive(g.L().totalClockTimer())) << "the total-time clock";
    // Where the cue sequence stands depends on the draws: waiting on its timer, playing the
    // indicator past frame 1, or with a watcher already turned. Any one of the three proves it
    // alive.
    EXPECT_TRUE(g.host->runtime().timerActive(g.L().cueTimer()) || g.L().watcherLooking() ||
                g.child("indicator_mc")->currentFrame() > 1)
        << "the cue sequence goes on";
    // A won phase: the panel's next button clears the lips interval that never ran.
    ASSERT_TRUE(g.winPhase());
    // Twice the 500 ms after which a level with lips has its first pair up.
    g.host->advance(1000);
    EXPECT_EQ(g.lipsUp(), 0) << "no lips round the phase panel";
    g.nextPhase();
    g.toPlay();
    EXPECT_TRUE(g.countdownRunning());
    EXPECT_TRUE(g.host->runtime().timerActive(g.L().totalClockTimer()));
}

TEST(NoExtras, ThePhasePanelShowsTheScoreWithoutLipsAndTheNextPhaseHasThreeLives) {
    LevelGame g(32, 5);
    g.toPlay();
    // One life lost in phase 1.
    g.waitUntil([&] { return g.L().watcherLooking(); });
    // The watcher is already looking, so the press is caught at once and costs exactly one life.
    g.pressCouple();
    g.host->tick();
    g.release();
    EXPECT_EQ(g.L().livesLost(), 1);
    ASSERT_TRUE(g.winPhase());
    // Seconds and score are read before the panel comes in, because the panel shows their sum: 120
    // points with 45 seconds left would read "165".
    const double left = g.L().secondsLeft();
    const double score = g.main().kissScore();
    // 120 steps of 25 ms cover 3 seconds, looking after each step so that lips which come and go
    // in between are noticed too.
    for (int i = 0; i < 120; ++i) {
        g.host->advance(25);
        EXPECT_EQ(g.lipsUp(), 0);
    }
    ASSERT_TRUE(g.panelIn());
    EXPECT_EQ(g.child("level_pan")->textField("score_txt")->text(), std::to_string(static_cast<long long>(score + left)));
    g.nextPhase();
    g.host->tick();
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(g.lifeShown(n)) << n;
    EXPECT_EQ(g.L().livesLost(), 0);
}

TEST(NoExtras, EveryCatchOfTheLastPhaseCostsALifeAndTheThirdFailsIt) {
    LevelGame g(32, 6);
    g.reachPhase(4);
    for (int catchNo = 1; catchNo <= 3; ++catchNo) {
        g.waitUntil([&] { return g.looking() != 0; });
        g.pressCouple();
        g.host->tick();
        g.release();
        EXPECT_EQ(g.L().livesLost(), catchNo);
        // Gives the lost life time to finish shrinking before it is looked up.
        g.host->advance(1100);
        EXPECT_FALSE(g.lifeShown(catchNo)) << "life" << catchNo << " has shrunk";
        EXPECT_EQ(g.child("exlife"), nullptr);
        // After the first two catches the watcher is tapped back, so the next round waits for a
        // new look. The third catch ends the phase and leaves nobody to tap.
        if (catchNo < 3) {
            EXPECT_FALSE(g.L().phaseLost());
            g.tapWatcher(g.looking());
        }
    }
    EXPECT_TRUE(g.L().phaseLost());
    g.host->advance(1200);
    EXPECT_TRUE(g.failedPanelIn());
    g.tryAgain();
    g.host->tick();
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(g.lifeShown(n)) << "the replay brings back life" << n;
}

// Watcher 4 first appears in phase 4, hence reachPhase(4). Frame 1 is his rest and frame 2 his
// look; a tap brings him back to 1.
TEST(NoExtras, Level32sFourthWatcherRestsFromThePhaseStartAndTurnsAtHisCue) {
    LevelGame g(32, 8);
    g.reachPhase(4);
    EXPECT_EQ(g.watcher(4).currentFrame(), 1) << "not set playing by the tween-in";
    EXPECT_TRUE(g.watcher(4).visible);
    g.untilCueOf(4);
    EXPECT_EQ(g.child("indicator_mc")->x, facts::cueSpot(32, 4).x);
    EXPECT_EQ(g.child("indicator_mc")->y, facts::cueSpot(32, 4).y);
    g.waitUntil([&] { return g.L().watcherLooking(); });
    EXPECT_EQ(g.L().lastTurned(), 4);
    EXPECT_EQ(g.watcher(4).currentFrame(), 2);
    g.tapWatcher(4);
    EXPECT_EQ(g.watcher(4).currentFrame(), 1);
    EXPECT_FALSE(g.L().watcherLooking());
}

// The game is made with level 0 so that the rating can be stored before it starts; open(32) comes
// after that. The page change is checked on both sides: still on "gamepage1" 200 ms after the yes,
// on "start" at 350 ms.
TEST(NoExtras, HomeThenYesInLevel32LeadsToTheTitleAndKeepsTheRating) {
    LevelGame g(0, 9);
    shelltest::storeBeforeStart(g, {{"rate32", 3.0}});
    g.open(32);
    g.toPlay();
    g.tap(*g.child("home_mc"));
    g.host->advance(1000);
    g.tap(*g.child("home_p.yes_btn"));
    g.host->advance(200);
    EXPECT_EQ(g.main().currentLabel(), "gamepage1");
    g.host->advance(150);
    EXPECT_EQ(g.main().currentLabel(), "start");
    EXPECT_EQ(g.main().ratings()[32], 3);
}
