// The distraction of levels 1, 6, 8 and 9: its start at 30 seconds left, its arrival or
// spotting, and the tap that sends it away.
#include "level_fixture.hpp"
#ifndef SEED
#define SEED 12
#endif

using leveltest::LevelGame;

namespace {

// Plays without kissing (watchers turned back) until the countdown shows 30.
void toThirtyLeft(LevelGame& g) {
    g.toPlay();
    g.waitUntil([&] { return g.L().secondsLeft() == 30; });
    ASSERT_EQ(g.L().secondsLeft(), 30);
}

eng::Clip& bird(LevelGame& g) { return *g.L().distraction(); }

// Ticks until the distraction has reached `frame` (or a while has passed).
void untilBirdFrame(LevelGame& g, int frame) {
    for (int i = 0; i < 600 && bird(g).currentFrame() < frame; ++i) g.playTick(false, false);
}

// Ticks while kissing until the distraction has reached `frame`; a watcher who looks is
// turned back between two kiss ticks.
void kissUntilBirdFrame(LevelGame& g, int frame) {
    for (int i = 0; i < 600 && bird(g).currentFrame() < frame; ++i) {
        if (int w = g.lookingWatcher()) {
            g.release();
            g.tapWatcher(w);
        }
        if (!g.held) g.pressCouple();
        else g.host->tick();
    }
}

}  // namespace

TEST(Distraction, LevelOneFliesInPosesTheCoupleAndFliesOff) {
    LevelGame g(1);
    toThirtyLeft(g);
    EXPECT_TRUE(bird(g).isPlaying());
    EXPECT_LE(bird(g).currentFrame(), 4);
    EXPECT_TRUE(bird(g).pointerLook);
    untilBirdFrame(g, 56);
    EXPECT_TRUE(g.L().shield().visible);
    untilBirdFrame(g, 59);
    EXPECT_FALSE(bird(g).isPlaying());
    // The arrival clip's frame 8 poses the couple; 300 ms later the fly-off.
    for (int i = 0; i < 20 && g.couple().currentFrame() != 4; ++i) g.host->tick();
    EXPECT_EQ(g.couple().currentFrame(), 4);
    const double posed = g.host->now();
    EXPECT_TRUE(g.tickUntil([&] { return bird(g).currentFrame() >= facts::level(1).distraction.flyOff; }, 30));
    EXPECT_NEAR(g.host->now() - posed, 300, 40);
    EXPECT_FALSE(g.L().shield().visible);
    EXPECT_FALSE(bird(g).pointerLook);
    untilBirdFrame(g, 87);
    g.host->advance(2900);
    EXPECT_EQ(bird(g).currentFrame(), 87);
    g.host->advance(200);
    EXPECT_EQ(bird(g).currentFrame(), 1);
    // Kissing starts again from the distraction pose.
    g.waitUntil([&] { return !g.L().watcherLooking(); });
    g.pressCouple();
    EXPECT_EQ(g.couple().currentFrame(), 2);
}

TEST(Distraction, ATapSendsItToRestAndHidesTheShield) {
    for (int lev : {1, 8, 9}) {
        LevelGame g(lev);
        toThirtyLeft(g);
        ASSERT_TRUE(g.tickUntil([&] { return g.birdArmed(); }, 300)) << lev;
        g.host->tap(bird(g));
        EXPECT_EQ(bird(g).currentFrame(), 1) << lev;
        EXPECT_FALSE(bird(g).isPlaying()) << lev;
        EXPECT_FALSE(bird(g).pointerLook) << lev;
        EXPECT_FALSE(g.L().shield().visible) << lev;
        g.host->advance(5000);
        EXPECT_EQ(g.couple().currentFrame(), 1) << lev;
    }
}

TEST(Distraction, LevelOneTapAfterTheArrivalStillFliesOffWhenItsDelayEnds) {
    LevelGame g(1);
    toThirtyLeft(g);
    untilBirdFrame(g, 59);
    ASSERT_TRUE(g.tickUntil([&] { return g.couple().currentFrame() == 4; }, 30));
    g.host->tap(bird(g));
    EXPECT_EQ(bird(g).currentFrame(), 1);
    g.host->advance(300);
    EXPECT_GE(bird(g).currentFrame(), facts::level(1).distraction.flyOff);
    EXPECT_TRUE(bird(g).isPlaying());
}

TEST(Distraction, AnArrivalDuringAKissPosesTheCoupleAndTheLiftedFingerStillEndsTheKiss) {
    struct Case {
        int lev;
        int pose;    // the couple's frame at the arrival
        int arrival; // the distraction's frame when it has posed the couple
    };
    for (Case c : {Case{1, 4, 59}, Case{8, 5, 68}, Case{9, 3, 84}}) {
        LevelGame g(c.lev);
        toThirtyLeft(g);
        untilBirdFrame(g, 50);
        kissUntilBirdFrame(g, c.arrival);
        // Level 1's arrival clip poses the couple a few frames after the distraction stops.
        for (int i = 0; i < 20 && g.couple().currentFrame() != c.pose; ++i) {
            if (int w = g.lookingWatcher()) {
                g.release();
                g.tapWatcher(w);
                g.pressCouple();
            }
            g.host->tick();
        }
        ASSERT_EQ(g.couple().currentFrame(), c.pose) << c.lev;
        ASSERT_TRUE(g.held);
        ASSERT_EQ(g.L().livesLost(), 0) << c.lev;
        // The finger is still down: the kiss goes on from the pose.
        double score = g.main().kissScore();
        g.host->tick(5);
        EXPECT_EQ(g.main().kissScore(), score + 5) << c.lev;
        // Lifted: it ends, the pose stays, and a watcher who looks now catches nobody.
        g.release();
        score = g.main().kissScore();
        const int meter = g.meterFrame();
        g.host->tick(10);
        EXPECT_EQ(g.main().kissScore(), score) << c.lev;
        EXPECT_EQ(g.meterFrame(), meter) << c.lev;
        EXPECT_EQ(g.couple().currentFrame(), c.pose) << c.lev;
        ASSERT_TRUE(g.tickUntil([&] { return g.lookingWatcher() != 0; }, 30 * 20)) << c.lev;
        g.host->tick(10);
        EXPECT_EQ(g.L().livesLost(), 0) << c.lev << ": no kiss runs, so no catch";
        EXPECT_EQ(g.main().kissScore(), score) << c.lev;
    }
}

TEST(Distraction, LevelEightKissesOnFromItsPoseWithHeartsThatOutlastTheArrivalAndAPause) {
    LevelGame g(8);
    auto hearts = [&] {
        int n = 0;
        for (const auto& c : g.main().levelContainer()->children())
            if (c->symbol() && c->symbol()->name == "heart") ++n;
        return n;
    };
    toThirtyLeft(g);
    untilBirdFrame(g, 50);
    kissUntilBirdFrame(g, 68);
    ASSERT_EQ(g.couple().currentFrame(), 5);
    ASSERT_FALSE(g.L().watcherLooking());
    ASSERT_TRUE(g.held);
    g.host->advance(1200);
    EXPECT_GT(hearts(), 0);  // the kiss's heart interval runs on past the arrival
    // A second finger on the pause button while the first still holds the couple.
    g.host->press(*g.child("pause_mc"));
    ASSERT_TRUE(g.L().paused());
    EXPECT_EQ(g.couple().currentFrame(), 5);  // a pause leaves the pose alone
    const double score = g.main().kissScore();
    const int meter = g.meterFrame();
    g.host->advance(1200);
    EXPECT_EQ(g.main().kissScore(), score);  // the meter stops with the pause
    EXPECT_EQ(g.meterFrame(), meter);
    EXPECT_GT(hearts(), 0);  // but hearts still rise
    // Both fingers lifted: the hearts stop with the kiss.
    g.release();
    g.host->advance(1200);
    EXPECT_EQ(hearts(), 0);
    // A press on frame 5 starts a proper kiss, whose release ends it.
    g.host->tap(*g.child("pauseBg_mc.pause_btngea"));
    ASSERT_FALSE(g.L().paused());
    g.waitUntil([&] { return !g.L().watcherLooking(); });
    g.pressCouple();
    EXPECT_EQ(g.couple().currentFrame(), 2);
    g.release();
    const double after = g.main().kissScore();
    g.host->tick(10);
    EXPECT_EQ(g.main().kissScore(), after);
}

TEST(Distraction, LevelNineShowsTheCaughtPoseCostsNoLifeAndKeepsTheShieldThroughTheFlyOff) {
    LevelGame g(9);
    toThirtyLeft(g);
    untilBirdFrame(g, 84);
    EXPECT_EQ(g.couple().currentFrame(), 3);
    EXPECT_EQ(g.L().livesLost(), 0);
    EXPECT_GE(bird(g).currentFrame(), 86);  // sent off at once
    for (int i = 0; i < 40 && bird(g).currentFrame() < 119; ++i) {
        EXPECT_TRUE(g.L().shield().visible) << bird(g).currentFrame();
        g.host->tick();
    }
    untilBirdFrame(g, 119);
    g.host->tick(2);
    EXPECT_FALSE(g.L().shield().visible);
    EXPECT_EQ(bird(g).currentFrame(), 1);
    g.waitUntil([&] { return !g.L().watcherLooking(); });
    g.pressCouple();
    EXPECT_EQ(g.couple().currentFrame(), 2);  // a kiss from frame 3
}

TEST(Distraction, LevelSixSpotsTheCoupleUnlessTappedAway) {
    for (bool tapped : {false, true}) {
        LevelGame g(6);
        g.toPlay();
        // The player keeps the first watcher looking until just before the distraction, then
        // turns him back with the longest wait to come: no cue falls in the distraction's time.
        ASSERT_TRUE(g.tickUntil([&] { return g.lookingWatcher() != 0; }, 30 * 10));
        ASSERT_TRUE(g.tickUntil([&] { return g.L().secondsLeft() == 31; }, 30 * 60));
        g.host->random.script(0.999);  // 12 s
        g.tapWatcher(g.lookingWatcher());
        ASSERT_TRUE(g.tickUntil([&] { return g.L().secondsLeft() == 30; }, 45));
        EXPECT_EQ(bird(g).currentFrame(), 2);
        EXPECT_FALSE(bird(g).isPlaying());
        const double waiting = g.host->now();
        if (!tapped) {
            ASSERT_TRUE(g.tickUntil([&] { return bird(g).currentFrame() != 2; }, 30 * 4));
            // Left alone for 3000 ms: the watch state, the caught pose and the shield.
            EXPECT_NEAR(g.host->now() - waiting, 3000, 40);
            EXPECT_EQ(bird(g).currentFrame(), 3);
            EXPECT_TRUE(g.L().watcherLooking());
            EXPECT_EQ(g.couple().currentFrame(), 3);
            EXPECT_TRUE(g.L().shield().visible);
            g.host->advance(6050);
        } else {
            // Tapped away in time: its delay still runs out, but finds it at rest.
            g.host->advance(1500);
            g.host->tap(bird(g));
            g.host->advance(2000);
            EXPECT_EQ(bird(g).currentFrame(), 1);
            EXPECT_FALSE(g.L().watcherLooking());
            EXPECT_EQ(g.couple().currentFrame(), 1);
        }
        EXPECT_FALSE(g.L().shield().visible) << tapped;
        EXPECT_EQ(bird(g).currentFrame(), 1) << tapped;
        EXPECT_FALSE(bird(g).pointerLook) << tapped;
        // The watch state outlives the spotting: the next kiss is caught at its first tick.
        ASSERT_EQ(g.lookingWatcher(), 0) << tapped;
        g.pressCouple();
        EXPECT_EQ(g.L().livesLost(), tapped ? 0 : 1) << tapped;
        EXPECT_EQ(g.couple().currentFrame(), tapped ? 2 : 3) << tapped;
    }
}

TEST(Distraction, LevelSixTapClearsTheWatchStateEvenWithAWatcherLooking) {
    LevelGame g(6, 3);
    g.toPlay();
    // Tap watchers back until 45 s are left, then let the next one look on: he turns before
    // the countdown reaches 30, and no other cue comes while he looks.
    g.waitUntil([&] { return g.L().secondsLeft() <= 45; });
    ASSERT_TRUE(g.tickUntil([&] { return g.L().secondsLeft() == 30 && bird(g).currentFrame() == 2; }, 30 * 20));
    const int w = g.lookingWatcher();
    ASSERT_NE(w, 0);
    ASSERT_EQ(bird(g).currentFrame(), 2);
    g.host->tap(bird(g));
    EXPECT_FALSE(g.L().watcherLooking());
    EXPECT_EQ(g.watcher(w).currentFrame(), 2);  // still looking, hit armed
    g.pressCouple();
    EXPECT_EQ(g.L().livesLost(), 0);  // no catch now
    g.release();
    g.tapWatcher(w);
    EXPECT_EQ(g.watcher(w).currentFrame(), 2);  // the tap turns nobody back
}

TEST(Distraction, PhasesTwoAndFourHaveNone) {
    LevelGame g(6);
    g.toPlay();
    ASSERT_TRUE(g.winPhase());
    g.nextPhase();
    g.toPlay();
    // The player leaves the distraction alone: had it come, it would still be there.
    ASSERT_TRUE(g.playUntil([&] { return g.timerText() == "29"; }, 30 * 70, false, false));
    EXPECT_EQ(bird(g).currentFrame(), 1);
    EXPECT_FALSE(bird(g).pointerLook);
}

TEST(Distraction, ComesAtThirtySecondsLeftInPhasesOneAndThreeOnlyUntappedOrNot) {
    for (int lev : {1, 6, 8, 9}) {
        LevelGame g(lev, SEED);
        const int phases = static_cast<int>(facts::level(lev).phases.size());
        for (int phase = 1; phase <= phases; ++phase) {
            const bool comes = phase == 1 || phase == 3;
            const std::string at = "level " + std::to_string(lev) + " phase " + std::to_string(phase);
            g.toPlay();
            ASSERT_FALSE(HasFatalFailure()) << at;
            g.fillAlmost();
            // Down to 30 seconds left (28 where it must not come) without a tap on it: until
            // then it rests on frame 1, disarmed.
            std::string early;
            const int until = comes ? 30 : 28;
            ASSERT_TRUE(g.playUntil(
                [&] {
                    const int left = std::stoi(g.timerText());
                    if (early.empty() && (!comes || left > 30) && (bird(g).currentFrame() != 1 || bird(g).pointerLook))
                        early = "under way with " + std::to_string(left) + " s left, on frame " + std::to_string(bird(g).currentFrame());
                    return left <= until;
                },
                30 * 90, false, false))
                << at << ": the countdown never reached " << until;
            EXPECT_EQ(early, "") << at;
            if (comes) {
                EXPECT_TRUE(bird(g).pointerLook) << at << ": armed at 30 s left";
                EXPECT_GE(bird(g).currentFrame(), 2) << at << ": under way at 30 s left";
                g.tap(bird(g));
                ASSERT_TRUE(g.tickUntil([&] { return !g.L().shield().visible; }, 30 * 7)) << at << ": the shield stayed up";
            } else {
                EXPECT_EQ(bird(g).currentFrame(), 1) << at;
                EXPECT_FALSE(bird(g).pointerLook) << at;
            }
            ASSERT_TRUE(g.playUntil([&] { return g.looking() == 0; }, 30 * 5, false, false)) << at;
            g.fillNow();
            ASSERT_FALSE(HasFatalFailure()) << at << ": the meter did not fill";
            if (phase < phases) g.nextPhase();
        }
    }
}

TEST(Distraction, ACountdownHeldAtThirtyStartsItAgainOnEveryTick) {
    for (int lev : {1, 6}) {
        LevelGame g(lev);
        toThirtyLeft(g);
        g.host->tap(*g.child("pause_mc"));
        if (lev == 1) {
            // Each countdown tick sends the flight back to its start.
            int restarts = 0, last = bird(g).currentFrame();
            for (int i = 0; i < 75; ++i) {  // 2.5 s
                g.host->tick();
                if (bird(g).currentFrame() < last) ++restarts;
                last = bird(g).currentFrame();
            }
            EXPECT_EQ(restarts, 2);
            EXPECT_LT(bird(g).currentFrame(), 59);  // it never gets to the couple
            EXPECT_EQ(g.L().secondsLeft(), 30);
        } else {
            // From its caught frame it is sent back to wait on frame 2.
            g.host->advance(3200);
            ASSERT_EQ(bird(g).currentFrame(), 3);
            g.host->advance(1000);
            EXPECT_EQ(bird(g).currentFrame(), 2);
        }
    }
}

TEST(Distraction, WhileTheHomeDialogIsOpenItsStepsKeepTheShieldUpAndItTakesNoPress) {
    struct Case {
        int lev;
        const char* step;       // what would have hidden the shield under the open dialog
        int openAt;             // the distraction's frame when home is pressed
        double untilMs;         // how long the dialog then stays open
        bool tapIt;             // the player taps the distraction under the dialog
    };
    for (Case c : {Case{1, "the fly-off", 30, 3000, false}, Case{8, "the fly-off", 30, 3000, false},
                   Case{9, "the end of the fly-off", 30, 5000, false}, Case{6, "the end of the caught stage", 2, 9500, false},
                   Case{1, "a tap on it", 30, 1500, true}}) {
        LevelGame g(c.lev);
        toThirtyLeft(g);
        if (c.lev != 6) untilBirdFrame(g, c.openAt);
        ASSERT_FALSE(g.L().shield().visible) << c.lev << " " << c.step;
        g.host->tap(*g.child("home_mc"));
        ASSERT_TRUE(g.L().homeDialogOpen()) << c.lev << " " << c.step;
        const double left = g.L().secondsLeft();
        if (c.tapIt) {
            const int frame = bird(g).currentFrame();
            g.host->tap(bird(g));
            EXPECT_GT(bird(g).currentFrame(), frame) << "it flies on";
            EXPECT_TRUE(bird(g).pointerLook) << "and stays armed";
        }
        g.host->advance(c.untilMs);
        EXPECT_EQ(g.child("home_p")->y, facts::kHomeDialogShown.y) << c.lev << " " << c.step;
        EXPECT_TRUE(g.L().shield().visible) << c.lev << " " << c.step;
        // Nothing under the dialog takes a press: the couple is not kissed on frozen seconds. The
        // finger goes where the couple shows below the dialog.
        const double score = g.main().kissScore();
        const eng::Rect couple = g.couple().boundsOnStage();
        ASSERT_GT(couple.y + couple.h, 610) << c.lev;
        g.host->pressAt({couple.x + couple.w / 2, couple.y + couple.h - 5});
        g.host->tick(10);
        g.host->release();
        ASSERT_NE(g.level(), nullptr) << "the press reached the dialog's yes button";
        EXPECT_EQ(g.main().kissScore(), score) << c.lev << " " << c.step;
        EXPECT_EQ(g.L().secondsLeft(), left) << c.lev << " " << c.step;
        // Answered no, the play goes on.
        g.host->tap(*g.child("home_p.no_btn"));
        EXPECT_FALSE(g.L().shield().visible) << c.lev << " " << c.step;
        g.host->advance(1100);
        EXPECT_EQ(g.L().secondsLeft(), left - 1) << c.lev << " " << c.step;
    }
}

TEST(Distraction, LevelSixSpottingAKissIsOneCatch) {
    LevelGame g(6, 2);
    toThirtyLeft(g);
    ASSERT_EQ(bird(g).currentFrame(), 2);
    const int lost = g.L().livesLost();
    // Kiss through the wait, turning watchers back between kiss ticks.
    for (int i = 0; i < 200 && bird(g).currentFrame() == 2; ++i) {
        if (int w = g.lookingWatcher()) {
            g.release();
            g.tapWatcher(w);
        }
        if (!g.held) g.pressCouple();
        else g.host->tick();
    }
    ASSERT_EQ(bird(g).currentFrame(), 3);
    EXPECT_TRUE(g.L().watcherLooking());
    // The spotting's delay ran before that tick's kiss step, which was the catch.
    EXPECT_EQ(g.L().livesLost(), lost + 1);
    EXPECT_EQ(g.couple().currentFrame(), 3);
    g.host->tick(10);
    EXPECT_EQ(g.L().livesLost(), lost + 1);  // one catch only
}
