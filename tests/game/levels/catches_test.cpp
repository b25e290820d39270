// Catches, lives, the failed phase and the extra life of the last phase.
#include "level_fixture.hpp"

using leveltest::LevelGame;

namespace {

int waitLook(LevelGame& g) {
    for (int i = 0; i < 2000; ++i) {
        g.host->tick();
        if (int w = g.lookingWatcher()) return w;
    }
    return 0;
}

// A kiss of one tick while a watcher looks.
void kissWhileWatched(LevelGame& g) {
    g.pressCouple();
    g.release();
}

double scale(LevelGame& g, const char* name) { return g.child(name)->scaleX; }

}  // namespace

TEST(Catches, EachCatchCostsALifeAndTheThirdFailsThePhaseASecondLater) {
    LevelGame g(1);
    g.toPlay();
    ASSERT_NE(waitLook(g), 0);
    const double score = g.main().kissScore();
    for (int lost = 1; lost <= 3; ++lost) {
        kissWhileWatched(g);
        EXPECT_EQ(g.couple().currentFrame(), 3);
        EXPECT_EQ(g.L().livesLost(), lost);
        g.host->advance(1000);
        EXPECT_EQ(scale(g, ("life" + std::to_string(lost)).c_str()), 0) << lost;
    }
    // The catching tick still counted its point.
    EXPECT_EQ(g.main().kissScore(), score + 3);
    EXPECT_FALSE(g.child("exlife")->visible);  // not the last phase
    EXPECT_TRUE(g.L().phaseLost());
    EXPECT_FALSE(g.countdownRunning());
    EXPECT_EQ(g.L().totalClockTimer(), 0);
    // showFailedPanel came 1000 ms after the third catch: the failed panel slides in.
    g.host->advance(1000);
    EXPECT_TRUE(g.L().shield().visible);
    EXPECT_FALSE(g.L().watcherLooking());
    EXPECT_EQ(g.main().failedPanel()->x, 646.15);
    EXPECT_EQ(g.main().failedPanel()->y, 362.1);
}

TEST(Catches, APressOnTheKissingCoupleWhileAWatcherLooksIsAFullCatch) {
    LevelGame g(1);
    g.toPlay();
    g.pressCouple();
    // Hold on through the cue; the first tick of the look is already a catch, so press again
    // right away with a second finger when the couple shows the kiss.
    ASSERT_TRUE(g.tickUntil([&] { return g.L().watcherLooking(); }, 30 * 10));
    ASSERT_EQ(g.L().livesLost(), 0);
    ASSERT_EQ(g.couple().currentFrame(), 2);
    g.host->press(g.couple());
    EXPECT_EQ(g.couple().currentFrame(), 3);
    EXPECT_EQ(g.L().livesLost(), 1);
    g.host->advance(1000);
    EXPECT_EQ(scale(g, "life1"), 0);
}

TEST(Catches, TheLastPhaseOffersTheExtraLifeWhichTakesTheNextCatch) {
    LevelGame g(1, 4);
    g.reachPhase(3);
    ASSERT_NE(waitLook(g), 0);
    kissWhileWatched(g);
    eng::Clip& extra = *g.child("exlife");
    EXPECT_TRUE(extra.visible);
    ASSERT_EQ(extra.filters.size(), 1u);
    EXPECT_EQ(extra.filters[0].blurX, 5);
    EXPECT_EQ(g.L().livesLost(), 1);
    g.host->tap(extra);
    EXPECT_TRUE(g.L().extraLifeHeld());
    EXPECT_TRUE(extra.filters.empty());
    g.host->advance(1100);
    EXPECT_EQ(extra.x, facts::hudSpot("life1").x);  // life 1's slot
    EXPECT_EQ(extra.y, facts::hudSpot("life1").y);
    // The next catch shrinks the extra life, not life 2.
    kissWhileWatched(g);
    EXPECT_EQ(g.L().livesLost(), 1);
    EXPECT_FALSE(g.L().extraLifeHeld());
    g.host->advance(1100);
    EXPECT_EQ(extra.scaleX, 0);
    EXPECT_EQ(scale(g, "life2"), 0.9);
    // Used up, it stays at scale 0 for the level's life; two more catches fail the phase.
    kissWhileWatched(g);
    kissWhileWatched(g);
    EXPECT_TRUE(g.L().phaseLost());
    g.tryAgain();
    g.toPlay();
    ASSERT_NE(waitLook(g), 0);
    kissWhileWatched(g);
    EXPECT_EQ(extra.scaleX, 0);
}

TEST(Catches, AnExtraLifeArmedWhenTheLastPhaseFailsIsOfferedAgainInTheReplay) {
    LevelGame g(1, 4);
    g.reachPhase(3);
    ASSERT_NE(waitLook(g), 0);
    kissWhileWatched(g);
    eng::Clip& extra = *g.child("exlife");
    g.host->tap(extra);
    ASSERT_TRUE(g.L().extraLifeHeld());
    // Time runs out with the extra life armed and unused.
    g.waitUntil([&] { return g.L().phaseLost(); });
    EXPECT_FALSE(g.L().extraLifeHeld());
    g.tryAgain();
    EXPECT_FALSE(extra.visible);
    g.toPlay();
    ASSERT_NE(waitLook(g), 0);
    kissWhileWatched(g);
    // Offered again where it stood, glowing; this catch costs a life, as nothing was armed.
    EXPECT_TRUE(extra.visible);
    EXPECT_EQ(extra.filters.size(), 1u);
    EXPECT_GT(extra.scaleX, 0.5);
    EXPECT_EQ(g.L().livesLost(), 1);
    g.host->advance(1100);
    EXPECT_EQ(scale(g, "life1"), 0);
    g.host->tap(extra);
    EXPECT_TRUE(g.L().extraLifeHeld());
}

TEST(Catches, ArmedWithTwoLivesLostTheExtraLifeStandsInLifeTwosSlot) {
    LevelGame g(1, 4);
    g.reachPhase(3);
    ASSERT_NE(waitLook(g), 0);
    kissWhileWatched(g);
    kissWhileWatched(g);
    g.host->tap(*g.child("exlife"));
    g.host->advance(1100);
    EXPECT_EQ(g.child("exlife")->x, facts::hudSpot("life2").x);
    kissWhileWatched(g);  // costs the extra life
    EXPECT_FALSE(g.L().phaseLost());
    kissWhileWatched(g);  // the third life
    EXPECT_TRUE(g.L().phaseLost());
}

TEST(Catches, TheExtraLifeCannotBeArmedBeforeALifeIsLost) {
    LevelGame g(6, 4);
    g.reachPhase(4);
    const int w = waitLook(g);
    ASSERT_NE(w, 0);
    kissWhileWatched(g);
    eng::Clip& extra = *g.child("exlife");
    ASSERT_TRUE(extra.visible);
    ASSERT_EQ(g.L().livesLost(), 1);
    g.tapWatcher(w);
    // The tick that fills the meter gives the lives back; the offered extra life is still on the
    // scene until the shield comes up for the level's end, and a tap on it now arms nothing.
    g.fillAlmost();
    g.pressCouple();
    g.release();
    ASSERT_EQ(g.meterFrame(), 100);
    ASSERT_EQ(g.L().livesLost(), 0);
    ASSERT_FALSE(g.L().shield().visible);
    const double x = extra.x, y = extra.y;
    g.host->tap(extra);
    EXPECT_FALSE(g.L().extraLifeHeld());
    EXPECT_EQ(extra.filters.size(), 1u) << "still glowing";
    EXPECT_TRUE(extra.pointerLook);
    g.host->advance(1100);
    EXPECT_EQ(extra.x, x);
    EXPECT_EQ(extra.y, y);
}

TEST(Catches, AnArmingNeverCarriesOverIntoTheReplay) {
    LevelGame g(6, 4);
    g.reachPhase(4);
    ASSERT_NE(waitLook(g), 0);
    kissWhileWatched(g);
    EXPECT_TRUE(g.child("exlife")->visible);
    EXPECT_EQ(g.L().livesLost(), 1);
    // Replayed phase: the extra life is hidden again and an arming never carries over.
    g.host->tap(*g.child("exlife"));
    EXPECT_TRUE(g.L().extraLifeHeld());
    kissWhileWatched(g);
    kissWhileWatched(g);
    kissWhileWatched(g);
    ASSERT_TRUE(g.L().phaseLost());
    EXPECT_FALSE(g.L().extraLifeHeld());
    g.tryAgain();
    EXPECT_FALSE(g.child("exlife")->visible);
    EXPECT_FALSE(g.L().extraLifeHeld());
    for (const char* life : {"life1", "life2", "life3"}) EXPECT_EQ(scale(g, life), 0.9) << life;
}

TEST(Catches, EarlierPhasesNeverShowTheExtraLife) {
    for (int lev : {1, 6}) {
        LevelGame g(lev, 9);
        const int last = lev == 1 ? 3 : 4;
        for (int phase = 1; phase < last; ++phase) {
            g.reachPhase(phase);
            ASSERT_NE(waitLook(g), 0);
            kissWhileWatched(g);
            EXPECT_FALSE(g.child("exlife")->visible) << "level " << lev << " phase " << phase;
            g.host->tap(*g.child("exlife"));  // hidden: the press goes elsewhere
            EXPECT_FALSE(g.L().extraLifeHeld());
            // Back to a clean phase: fail it and replay, then win it.
            kissWhileWatched(g);
            kissWhileWatched(g);
            g.tryAgain();
            g.toPlay();
            ASSERT_TRUE(g.winPhase());
            g.nextPhase();
        }
    }
}

TEST(Catches, ATapOnTheShrinkingExtraLifeArmsItAgain) {
    LevelGame g(1, 4);
    g.reachPhase(3);
    ASSERT_NE(waitLook(g), 0);
    kissWhileWatched(g);
    eng::Clip& extra = *g.child("exlife");
    g.host->tap(extra);
    g.host->advance(1100);
    kissWhileWatched(g);  // the armed extra life takes it and starts to shrink
    ASSERT_FALSE(g.L().extraLifeHeld());
    g.host->advance(300);
    ASSERT_GT(extra.scaleX, 0.2);
    g.host->tap(extra);
    EXPECT_TRUE(g.L().extraLifeHeld());
    g.host->advance(1600);
    EXPECT_EQ(extra.x, facts::hudSpot("life1").x);
    EXPECT_GT(extra.scaleX, 0.5);  // its pulse brings it back
}

TEST(Catches, TwoQuickPressesOnTryAgainStartOneReplay) {
    LevelGame g(1);
    g.toPlay();
    ASSERT_NE(waitLook(g), 0);
    for (int i = 0; i < 3; ++i) kissWhileWatched(g);
    eng::Clip& tryBtn = *g.main().failedPanel()->getChildByName("try_btn");
    g.tryAgain();
    EXPECT_FALSE(tryBtn.pointerLook);  // the button and its hand go together
    const auto order = g.L().cueOrder();
    const double started = g.phaseStart;
    g.host->tap(*g.main().failedPanel()->getChildByName("try_btn"));
    EXPECT_EQ(g.L().cueOrder(), order);
    g.phaseStart = started;
    ASSERT_TRUE(g.tickUntil([&] { return g.countdownRunning(); }, 30 * 10));
    EXPECT_NEAR(g.sincePhaseStart(), 3600, 70);  // the first replay's chain, not a second one
}
