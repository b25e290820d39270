// Levels 31 and 33: watchers who walk in from beyond an edge, look where their own cue ends,
// walk on when tapped and, once they have left, let the next cue be scheduled.
#include "engine/draw_list.hpp"
#include "level_fixture.hpp"

using leveltest::LevelGame;

namespace {
// Waits (keeping any looking watcher at bay unless told not to) until a walker is on his way.
eng::Clip* untilWalkerCued(LevelGame& g, bool tapLookers = true, int maxTicks = 20000) {
    // A cue sends him to his entry x: another walker, or the same one jumping there.
    eng::Clip* before = g.W().cuedWalker.get();
    double x = before ? before->x : 0;
    for (int i = 0; i < maxTicks; ++i) {
        eng::Clip* m = g.W().cuedWalker.get();
        if (m && (m != before || std::abs(m->x - x) > 50)) return m;
        x = m ? m->x : 0;
        if (tapLookers) g.playTick(false);
        else g.host->tick();
    }
    return nullptr;
}
// Keeps the watchers at bay until a walker is on his way with his walk delay pending.
eng::Clip* untilWalkDelayPending(LevelGame& g, int maxTicks = 20000) {
    for (int i = 0; i < maxTicks; ++i) {
        if (g.W().cuedWalker.get() && !g.W().walkerGone && g.host->runtime().timerActive(g.W().walkDelayTimer)) return g.W().cuedWalker.get();
        g.playTick(false);
    }
    return nullptr;
}
// Ticks until the walker stops, turned to look.
bool untilLooking(LevelGame& g, int maxTicks = 2000) {
    for (int i = 0; i < maxTicks && !g.L().watcherLooking(); ++i) g.host->tick();
    return g.L().watcherLooking();
}
}  // namespace

TEST(Walkers, Level33sFirstWalkerComesInFromTheRightLooksWhereHisCueEndsAndLeavesAfterTheTap) {
    LevelGame g(33, 7);
    g.toPlay();
    eng::Clip* m = untilWalkerCued(g);
    ASSERT_EQ(m, &g.watcher(1)) << "phase 1 cues man1 alone";
    EXPECT_TRUE(m->visible);
    EXPECT_EQ(m->x, 1495) << "put at x 1500, and the walk's first step on the same tick";
    const double y = m->y;
    const double cuedAt = g.host->now();
    // He walks left five units a tick; his cue plays after the walk delay, 5 to 8 s.
    g.host->tick();
    EXPECT_EQ(m->x, 1490);
    ASSERT_TRUE(g.tickUntil([&] { return g.walkerCue(1)->isPlaying(); }, 30 * 9));
    const double delay = g.host->now() - cuedAt;
    EXPECT_GE(delay, 5000 - 40);
    EXPECT_LE(delay, 8000 + 40);
    EXPECT_FALSE(g.L().watcherLooking()) << "he walks on while his cue plays";
    ASSERT_TRUE(untilLooking(g));
    EXPECT_EQ(g.L().lastTurned(), 1);
    EXPECT_EQ(m->currentFrame(), 2);
    const double stoppedAt = m->x;
    g.host->tick(5);
    EXPECT_EQ(m->x, stoppedAt) << "a looking walker stands";
    EXPECT_EQ(m->y, y);
    EXPECT_FALSE(g.host->runtime().timerActive(g.L().cueTimer())) << "no cue while he looks";
    // Tapped, he walks on from that spot the same way; no cue is scheduled while he walks.
    g.tapWatcher(1);
    EXPECT_EQ(m->currentFrame(), 1);
    EXPECT_FALSE(g.L().watcherLooking());
    g.host->tick();
    EXPECT_LT(m->x, stoppedAt);
    EXPECT_GE(m->x, stoppedAt - 20);
    EXPECT_FALSE(g.host->runtime().timerActive(g.L().cueTimer()));
    ASSERT_TRUE(g.tickUntil([&] { return !m->visible; }, 30 * 20));
    EXPECT_LT(m->x, 0) << "he leaves beyond the left edge";
    EXPECT_TRUE(g.W().walkerGone);
    const double leftAt = g.host->now();
    const double x = m->x;
    g.host->tick(3);
    EXPECT_EQ(m->x, x) << "a walker who has left stays where he left";
    // Phase 1's next cue: its wait, plus up to its spread, in the level's unit after his exit.
    const facts::Level& d = facts::level(33);
    const facts::Phase& r = d.phases[0];
    ASSERT_TRUE(g.host->runtime().timerActive(g.L().cueTimer()));
    ASSERT_TRUE(g.tickUntil([&] { return m->x != x; }, 30 * 7));
    EXPECT_GE(g.host->now() - leftAt, r.cueWait * d.cueUnitMs - 40);
    EXPECT_LE(g.host->now() - leftAt, (r.cueWait + r.cueSpread) * d.cueUnitMs + 40);
    EXPECT_EQ(m->x, 1495) << "his next cue brings him in again";
}

TEST(Walkers, HisCueShowsOnlyWhileItPlaysNotOverHisLookNorHisWalkOnAndBack) {
    LevelGame g(33, 7);
    g.toPlay();
    eng::Clip* m = untilWalkerCued(g);
    ASSERT_EQ(m, &g.watcher(1));
    eng::Clip& cue = *g.walkerCue(1);
    auto drawn = [&] {
        std::vector<eng::DrawItem> items;
        eng::collectDrawList(cue, items);
        return items.size();
    };
    EXPECT_EQ(drawn(), 0u) << "at rest on his way in";
    ASSERT_TRUE(g.tickUntil([&] { return cue.isPlaying(); }, 30 * 9));
    g.host->tick();
    EXPECT_GT(drawn(), 0u) << "it shows while it plays";
    ASSERT_TRUE(untilLooking(g));
    EXPECT_EQ(drawn(), 0u) << "stopped on its last frame as he looks";
    g.tapWatcher(1);
    g.host->tick(5);
    ASSERT_TRUE(m->visible);
    EXPECT_EQ(drawn(), 0u) << "nor on his walk on";
    ASSERT_TRUE(g.tickUntil([&] { return !m->visible; }, 30 * 20));
    // His next cue brings him in again, the cue still on its last frame until it plays.
    eng::Clip* again = untilWalkerCued(g);
    ASSERT_EQ(again, m);
    g.host->tick(30);
    EXPECT_FALSE(cue.isPlaying());
    EXPECT_TRUE(m->visible);
    EXPECT_EQ(drawn(), 0u) << "nor when he comes back";
}

TEST(Walkers, Level31sFirstPhaseCuesOnlyTheStandingWatcherAtHisSpot) {
    LevelGame g(31, 5);
    g.toPlay();
    g.waitUntil([&] { return g.child("indicator_mc")->currentFrame() > 1; });
    EXPECT_EQ(g.child("indicator_mc")->x, facts::cueSpot(31, 1).x);
    EXPECT_EQ(g.child("indicator_mc")->y, facts::cueSpot(31, 1).y);
    ASSERT_TRUE(untilLooking(g));
    EXPECT_EQ(g.L().lastTurned(), 1);
    EXPECT_EQ(g.W().cuedWalker.get(), nullptr) << "no walker in phase 1";
    for (int w = 2; w <= 4; ++w) EXPECT_FALSE(g.watcher(w).visible);
    g.tapWatcher(1);
    const double tappedAt = g.host->now();
    ASSERT_TRUE(g.host->runtime().timerActive(g.L().cueTimer()));
    ASSERT_TRUE(g.tickUntil([&] { return !g.host->runtime().timerActive(g.L().cueTimer()); }, 30 * 13));
    EXPECT_EQ(g.child("indicator_mc")->x, facts::cueSpot(31, 1).x);
    // The next-cue delay in the level's unit: the phase's wait, plus up to its spread.
    const facts::Level& d = facts::level(31);
    const facts::Phase& r = d.phases[0];
    EXPECT_GE(g.host->now() - tappedAt, r.cueWait * d.cueUnitMs - 40);
    EXPECT_LE(g.host->now() - tappedAt, (r.cueWait + r.cueSpread) * d.cueUnitMs + 40);
}

TEST(Walkers, PausedWhileAWalkerWalksHeWalksOnAndLooksWhenHisCueEnds) {
    LevelGame g(33, 11);
    g.toPlay();
    eng::Clip* m = untilWalkerCued(g);
    ASSERT_NE(m, nullptr);
    g.tap(*g.child("pause_mc"));
    ASSERT_TRUE(g.L().paused());
    const double x = m->x;
    g.host->tick();
    EXPECT_LT(m->x, x) << "the pause stops no walk";
    ASSERT_TRUE(untilLooking(g, 400));
    EXPECT_TRUE(g.L().paused());
    EXPECT_EQ(m->currentFrame(), 2);
    const double stopped = m->x;
    g.host->tick(10);
    EXPECT_EQ(m->x, stopped);
}

TEST(Walkers, HomeThenYesStopsTheWalkerAndDropsHisWalkDelay) {
    for (bool delayPending : {true, false}) {
        LevelGame g(33, 13);
        g.toPlay();
        eng::Clip* m = untilWalkerCued(g);
        ASSERT_NE(m, nullptr);
        if (!delayPending) {
            ASSERT_TRUE(g.tickUntil([&] { return g.walkerCue(1)->isPlaying(); }, 30 * 9));
            g.host->tick(3);  // his cue under way, the delay over
        }
        EXPECT_EQ(g.host->runtime().timerActive(g.W().walkDelayTimer), delayPending);
        g.tap(*g.child("home_mc"));
        const double x = m->x;
        g.host->advance(1000);
        if (delayPending) {
            EXPECT_LT(m->x, x) << "he walks on behind the dialog";
        }
        g.tap(*g.child("home_p.yes_btn"));
        const double stopped = m->x;
        EXPECT_FALSE(g.host->runtime().timerActive(g.W().walkDelayTimer));
        EXPECT_EQ(g.W().walkDelayTimer, 0);
        g.host->tick(5);
        EXPECT_EQ(m->x, stopped) << "no walk on a level that was left";
        g.host->advance(300);
        EXPECT_EQ(g.main().currentLabel(), "start");
    }
}

TEST(Walkers, TheThirdCatchLeavesTheWalkerLookingAndAnArmedHitThatBringsNoCueWhenNobodyLooks) {
    LevelGame g(33, 17);
    g.toPlay();
    eng::Clip* m = untilWalkerCued(g);
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(untilLooking(g));
    const double x = m->x;
    for (int catchNo = 1; catchNo <= 3; ++catchNo) {
        g.pressCouple();
        g.host->tick();
        g.release();
    }
    ASSERT_TRUE(g.L().phaseLost());
    g.host->advance(2100);
    EXPECT_TRUE(g.failedPanelIn());
    EXPECT_EQ(m->currentFrame(), 2) << "he looks on while the panel is up";
    EXPECT_EQ(m->x, x);
    g.tryAgain();
    g.host->tick();
    EXPECT_EQ(m->currentFrame(), 1) << "the replay's phase start turns him back where he stands";
    EXPECT_EQ(m->x, x);
    EXPECT_TRUE(m->visible);
    eng::Clip* hit = m->getChildByName("hit");
    ASSERT_TRUE(hit->pointerLook) << "his hit is still armed";
    // Pressed while nobody looks: nothing turns, nothing is disarmed, no cue is scheduled.
    g.toPlay();
    const int cueInterval = g.L().cueTimer();
    g.tap(*hit);
    EXPECT_EQ(g.L().cueTimer(), cueInterval);
    EXPECT_TRUE(hit->pointerLook);
    EXPECT_FALSE(g.L().watcherLooking());
}

namespace {
struct WalkerCue {
    int w;
    bool right;
    double enteredAt;
};
// Plays the whole level as a careful player and notes every walker cue: who, which way, from where.
std::vector<WalkerCue> walkerCuesOfAWholeLevel(LevelGame& g) {
    std::vector<WalkerCue> cues;
    eng::Clip* prev = nullptr;
    double prevX = 0;
    int lost = 0;
    for (int i = 0; i < 60000 && g.L().phase() <= 4; ++i) {
        if (g.L().phase() > 1 && g.panelIn() && g.L().shield().visible) {
            g.nextPhase();
            if (leveltest::stopped()) return cues;
            continue;
        }
        if (g.L().phaseLost()) {
            // A careful player loses a phase now and then, not again and again.
            if (++lost > 3) {
                ADD_FAILURE() << "the careful player lost " << lost << " phases, the last phase " << g.L().phase();
                return cues;
            }
            g.tryAgain();
            if (leveltest::stopped()) return cues;
            continue;
        }
        g.playTick();
        eng::Clip* m = g.W().cuedWalker.get();
        if (m && (m != prev || std::abs(m->x - prevX) > 50)) {
            int w = 1;
            while (w < 4 && &g.watcher(w) != m) ++w;
            EXPECT_EQ(&g.watcher(w), m) << "the walker cued is one of the four";
            cues.push_back({w, g.W().walkingRight, m->x});
        }
        prev = m;
        prevX = m ? m->x : 0;
    }
    return cues;
}
}  // namespace

TEST(Walkers, EachWalkerKeepsHisWayAndTheOneWhoGoesAgainstTheLastComesInFromTheOtherSide) {
    struct Case {
        int lev;
        std::array<int, 4> way;  // 0 stands, 1 left, 2 right, 3 against the last
    };
    for (Case c : {Case{31, {0, 1, 2, 3}}, Case{33, {1, 2, 3, 1}}}) {
        int againstSeen = 0;
        for (unsigned long long seed = 1; seed <= 4; ++seed) {
            LevelGame g(c.lev, seed);
            const std::vector<WalkerCue> cues = walkerCuesOfAWholeLevel(g);
            ASSERT_EQ(g.L().phase(), 5) << c.lev << " seed " << seed;
            for (std::size_t i = 0; i < cues.size(); ++i) {
                const WalkerCue& k = cues[i];
                const int way = c.way[static_cast<std::size_t>(k.w - 1)];
                ASSERT_NE(way, 0) << "the standing watcher never walks";
                EXPECT_EQ(k.enteredAt, k.right ? -295 : 1495) << c.lev << " man" << k.w;
                if (way == 1) {
                    EXPECT_FALSE(k.right) << c.lev << " man" << k.w;
                }
                if (way == 2) {
                    EXPECT_TRUE(k.right) << c.lev << " man" << k.w;
                }
                if (way == 3) {
                    const bool lastRight = i == 0 ? false : cues[i - 1].right;
                    EXPECT_EQ(k.right, !lastRight) << c.lev << " seed " << seed << " cue " << i;
                    ++againstSeen;
                }
            }
        }
        EXPECT_GE(againstSeen, 3) << c.lev;
    }
}

TEST(Walkers, TheLastPhasesNextCueComesInWholeSecondsInLevel31AndHalfSecondsInLevel33) {
    for (int lev : {31, 33}) {
        // The phase's wait, plus up to its spread, in the level's unit.
        const facts::Level& data = facts::level(lev);
        const facts::Phase& r = data.phases[3];
        const struct {
            int lev;
            double unit, least, most;
        } c{lev, data.cueUnitMs, r.cueWait * data.cueUnitMs, (r.cueWait + r.cueSpread) * data.cueUnitMs};
        LevelGame g(c.lev, 19);
        ASSERT_NO_FATAL_FAILURE(g.reachPhase(4)) << c.lev;
        int measured = 0;
        double least = 1e9, most = 0;
        for (int i = 0; i < 40000 && measured < 6 && g.L().phase() == 4 && !g.L().phaseLost(); ++i) {
            // The delay starts at a walker's exit (or the tap on level 31's standing watcher).
            if (!g.host->runtime().timerActive(g.L().cueTimer())) {
                g.playTick(false);
                continue;
            }
            const double from = g.host->now();
            ASSERT_TRUE(g.tickUntil([&] { return !g.host->runtime().timerActive(g.L().cueTimer()); }, 30 * 13));
            const double d = g.host->now() - from;
            least = std::min(least, d);
            most = std::max(most, d);
            // A whole number of units, give or take the tick it is seen on.
            const double units = std::round(d / c.unit);
            EXPECT_NEAR(d, units * c.unit, 40) << c.lev;
            ++measured;
        }
        EXPECT_EQ(measured, 6) << c.lev;
        EXPECT_GE(least, c.least - 40) << c.lev;
        EXPECT_LE(most, c.most + 40) << c.lev;
    }
}

TEST(Walkers, AHitLeftArmedByAFailedAttemptTurnsBackTheWalkerWhoLooksAndIsDisarmed) {
    bool pressed = false;
    // A seed whose replay lets the other walker look first.
    for (unsigned long long seed = 21; seed < 31 && !pressed; ++seed) {
        LevelGame g(33, seed);
        ASSERT_NO_FATAL_FAILURE(g.reachPhase(2));
        ASSERT_NO_FATAL_FAILURE(g.waitUntil([&] { return g.L().watcherLooking(); }));
        const int first = g.L().lastTurned();
        eng::Clip* armed = g.watcher(first).getChildByName("hit");
        for (int catchNo = 1; catchNo <= 3; ++catchNo) {
            g.pressCouple();
            g.host->tick();
            g.release();
        }
        g.tryAgain();
        for (int i = 0; i < 20000 && !g.L().watcherLooking(); ++i) g.host->tick();
        if (!g.L().watcherLooking() || g.L().lastTurned() == first) continue;
        eng::Clip& walker = g.watcher(g.L().lastTurned());
        ASSERT_TRUE(armed->pointerLook);
        g.tap(*armed);
        EXPECT_FALSE(g.L().watcherLooking());
        EXPECT_EQ(walker.currentFrame(), 1) << "the one who looked turns back";
        EXPECT_FALSE(armed->pointerLook) << "and the pressed hit is disarmed";
        const double x = walker.x;
        g.host->tick();
        EXPECT_NE(walker.x, x) << "he walks on";
        pressed = true;
    }
    EXPECT_TRUE(pressed);
}

namespace {
// Fills the meter to one kissing tick short of full, keeping the watchers at bay.
void almostFull(LevelGame& g) { g.fillAlmost(); }
// Keeps the watchers at bay until the walker at `position` of the phase's cue order is cued and
// his own cue is under way; his number, 0 when that never came.
int untilCueUnderWayOf(LevelGame& g, int position) {
    for (int cues = 0; cues < 8; ++cues) {
        eng::Clip* m = untilWalkerCued(g);
        if (!m) return 0;
        const int w = g.L().cueOrder()[static_cast<std::size_t>(g.L().nextCue())];
        if (&g.watcher(w) != m || g.L().nextCue() != position) continue;
        if (!g.tickUntil([&] { return g.walkerCue(w)->isPlaying(); }, 30 * 9)) return 0;
        g.host->tick(5);
        return w;
    }
    return 0;
}
// The last kissing tick, given now whoever looks (the filling tick is no catch).
void fill(LevelGame& g) {
    g.pressCouple();
    g.release();
    ASSERT_EQ(g.meterFrame(), 100);
}
}  // namespace

TEST(Walkers, APhaseWonWhileAWalkerWalksStopsHimWhereHeIsUntilHisNextCue) {
    LevelGame g(33, 25);
    g.toPlay();
    almostFull(g);
    eng::Clip* m = untilWalkDelayPending(g);
    ASSERT_NE(m, nullptr);
    fill(g);
    g.host->advance(150);  // the phase is won 120 ms later
    ASSERT_EQ(g.L().phase(), 2);
    const double x = m->x;
    g.host->tick(10);
    EXPECT_EQ(m->x, x) << "he stops where he is";
    EXPECT_TRUE(m->visible);
    EXPECT_EQ(m->currentFrame(), 1);
    EXPECT_FALSE(g.host->runtime().timerActive(g.W().walkDelayTimer)) << "his walk delay is dropped";
    const int cueFrame = g.walkerCue(1)->currentFrame();
    for (int i = 0; i < 300; ++i) {
        g.host->tick();
        ASSERT_EQ(m->x, x) << "he stands through the phase panel";
        ASSERT_EQ(g.walkerCue(1)->currentFrame(), cueFrame) << "his cue never plays";
    }
    // The next phase starts with him standing there until a walker cue moves him.
    g.nextPhase();
    g.toPlay();
    EXPECT_EQ(m->x, x);
    EXPECT_TRUE(m->visible);
    eng::Clip* next = untilWalkerCued(g);
    ASSERT_NE(next, nullptr);
    if (next == m) {
        EXPECT_NE(m->x, x);
    } else {
        EXPECT_EQ(m->x, x);
    }
}

TEST(Walkers, TimeUpWhileAWalkerWalksStopsHimBeforeTheBannerComesIn) {
    bool seen = false;
    for (unsigned long long seed = 1; seed <= 20 && !seen; ++seed) {
        LevelGame g(33, seed);
        g.toPlay();
        // Nobody kisses: the time runs out with the watchers kept at bay.
        bool walking = false;
        ASSERT_TRUE(g.playUntil(
            [&] {
                if (g.L().phaseLost()) return true;
                walking = g.W().cuedWalker.get() && !g.W().walkerGone && !g.L().watcherLooking();
                return false;
            },
            30 * 70, false))
            << seed;
        if (!walking) continue;
        seen = true;
        eng::Clip* m = g.W().cuedWalker.get();
        EXPECT_LT(g.main().timeUpBanner()->y, 0) << "the banner is still to come in";
        const double x = m->x;
        g.host->tick(5);
        EXPECT_EQ(m->x, x);
        EXPECT_EQ(m->currentFrame(), 1);
        EXPECT_TRUE(m->visible);
        EXPECT_FALSE(g.host->runtime().timerActive(g.W().walkDelayTimer));
    }
    EXPECT_TRUE(seen);
}

TEST(Walkers, AWalkerCueUnderWayWhenThePhaseIsWonStillEndsAndTurnsTheFirstOfThatOrder) {
    struct Case {
        int position;  // of the walker whose cue plays, in the phase's cue order
        bool turns;    // whether the first of the order turns when that cue ends
    };
    // The first walker's own cue: he stands where the phase's end stopped him, and turns. The
    // second's: the first has already left the scene, and out of sight he does not look.
    for (Case c : {Case{0, true}, Case{1, false}}) {
        LevelGame g(33, 29);
        g.reachPhase(2);
        almostFull(g);
        const int w = untilCueUnderWayOf(g, c.position);
        ASSERT_NE(w, 0) << c.position;
        ASSERT_FALSE(g.L().watcherLooking());
        const int first = g.L().cueOrder()[0];
        EXPECT_EQ(g.watcher(first).visible, c.turns) << c.position;
        fill(g);
        g.host->advance(150);
        ASSERT_EQ(g.L().phase(), 3);
        EXPECT_TRUE(g.walkerCue(w)->isPlaying()) << "the reset does not stop a walker's own cue";
        g.host->advance(1000);
        EXPECT_FALSE(g.walkerCue(w)->isPlaying()) << c.position;
        EXPECT_EQ(g.L().watcherLooking(), c.turns) << c.position;
        EXPECT_EQ(g.watcher(first).currentFrame(), c.turns ? 2 : 1) << c.position;
        if (c.turns) {
            EXPECT_EQ(g.L().lastTurned(), first);
        }
        EXPECT_TRUE(g.L().shield().visible) << "the shield is up for the phase panel";
        // The next phase start leaves nobody looking.
        g.nextPhase();
        g.host->tick();
        EXPECT_EQ(g.watcher(first).currentFrame(), 1) << c.position;
        EXPECT_FALSE(g.L().watcherLooking()) << c.position;
    }
}

TEST(Walkers, AWalkerCueUnderWayWhenTheLastPhaseIsWonTurnsHimUnderTheLevelCompletePanel) {
    LevelGame g(33, 31);
    g.reachPhase(4);
    almostFull(g);
    const int w = untilCueUnderWayOf(g, 0);
    ASSERT_NE(w, 0);
    ASSERT_FALSE(g.L().watcherLooking());
    fill(g);
    g.host->advance(150);
    ASSERT_EQ(g.L().phase(), 5);
    const int rate = g.main().ratings()[33];
    g.host->advance(1000);
    EXPECT_FALSE(g.walkerCue(w)->isPlaying()) << "his cue has ended";
    // He is the first of the ended phase's order: he turns while the panel shows.
    EXPECT_TRUE(g.L().watcherLooking());
    EXPECT_EQ(g.L().lastTurned(), w);
    EXPECT_EQ(g.watcher(w).currentFrame(), 2);
    EXPECT_LT(g.main().completePanel()->y, 720) << "the level-complete panel shows";
    g.host->advance(2700);
    EXPECT_EQ(g.main().currentLabel(), "select_page");
    EXPECT_EQ(g.main().ratings()[33], rate);
    EXPECT_EQ(g.storedRating(33), rate);
}
