// Completing a level: its rating from the seconds left in the last phase, and the way out.
#include "level_fixture.hpp"

using leveltest::LevelGame;

namespace {

// Wins every phase of the current level, the last one with exactly `secondsLeft` to spare.
void completeWith(LevelGame& g, double secondsLeft) {
    g.toPlay();
    // Stops at the last phase without winning it: in level 1 phases 1 and 2 are won here and phase
    // 3 is left for the timed finish below.
    while (g.L().phase() < g.L().lastPhase()) {
        ASSERT_TRUE(g.winPhase());
        g.nextPhase();
        g.toPlay();
    }
    g.fillAlmost();
    g.waitUntil([&] { return g.L().secondsLeft() == secondsLeft; });
    ASSERT_EQ(g.L().secondsLeft(), secondsLeft);
    // Under the shield the couple takes no press, so the winning kiss has to wait until it is
    // down.
    ASSERT_TRUE(g.tickUntil([&] { return !g.L().shield().visible; }, 900));
    // The press itself counts one kiss tick, which is all the meter still lacks. The phase is won
    // only about 120 ms later, so callers must advance the clock before checking the result.
    g.pressCouple();
    g.release();
    ASSERT_EQ(g.meterFrame(), 100);
}

}  // namespace

TEST(LevelComplete, TheRatingComesFromTheSecondsLeftInTheLastPhase) {
    // On, under or over one of the level's thresholds (0 to 2).
    struct Case {
        int lev, threshold;
        double past;
    };
    // The last number is seconds relative to the threshold: -1 falls one second short of it, 0
    // lands exactly on it, 15 is well over.
    for (Case c : {Case{1, 0, 0}, Case{1, 1, -1}, Case{1, 1, 0}, Case{1, 2, -1}, Case{1, 2, 0}, Case{1, 2, 15},
                   Case{6, 1, -1}, Case{8, 1, 0}, Case{9, 2, 0}}) {
        const auto [left, rate] = facts::finishNear(c.lev, c.threshold, c.past);
        LevelGame g(c.lev, 21);
        completeWith(g, left);
        g.host->advance(200);
        EXPECT_EQ(g.main().ratings()[static_cast<std::size_t>(c.lev)], rate) << "level " << c.lev << " with " << left << " s";
        // Winning the last phase still raises the count: level 1 has three phases and ends at 4.
        EXPECT_EQ(g.L().phase(), g.L().lastPhase() + 1);
        EXPECT_EQ(g.L().secondsLeft(), 0) << "the seconds left are spent on the rating";
        EXPECT_FALSE(g.panelIn()) << "no phase panel after the last phase";
    }
}

TEST(LevelComplete, ThePanelShowsThreeSecondsThenTheCoupleDropsAway) {
    LevelGame g(1, 21);
    g.host->ads.ready = false;
    completeWith(g, 12);
    const double filled = g.host->now();
    g.host->advance(700);
    EXPECT_EQ(g.main().completePanel()->x, 619.1);
    EXPECT_EQ(g.main().completePanel()->y, 358.35);
    EXPECT_TRUE(g.main().totalClockHeld());
    EXPECT_EQ(g.L().totalClockTimer(), 0);
    EXPECT_EQ(g.host->ads.fullscreenRequests, 3);  // one per won phase, the last included
    EXPECT_TRUE(g.L().shield().visible);
    const int clock = g.main().totalSeconds();
    while (g.couple().y != 1200 && g.host->now() - filled < 6000) g.host->tick();
    // The total includes the 120 ms before level complete and the couple's one-second drop, so the
    // drop starts about 3.5 s after level complete.
    EXPECT_NEAR(g.host->now() - filled, 4620, 70);
    EXPECT_EQ(g.main().completePanel()->y, 1122.9);
    EXPECT_FALSE(g.L().shield().visible);
    EXPECT_EQ(g.main().totalSeconds(), clock);
}

TEST(LevelComplete, AWorseReplayLowersTheRating) {
    LevelGame g(1, 21);
    completeWith(g, 15);
    g.host->advance(5000);
    ASSERT_EQ(g.main().ratings()[1], 4);
    g.main().gotoAndStop("select_page");
    g.host->tick();
    shelltest::pickLevel(g, 1);
    g.host->tick(2);
    // The level was reopened through the select page, so the fixture's phase start is set by hand.
    g.phaseStart = g.host->now();
    completeWith(g, 3);
    g.host->advance(200);
    EXPECT_EQ(g.main().ratings()[1], 2);
    g.host->record.restart();  // what survives: the flushed record
    auto stored = g.host->record.store("levels").get("rate1");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(std::get<double>(*stored), 2);
}
