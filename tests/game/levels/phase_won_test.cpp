// A won phase: the advert, the phase panel with its score, the lips, and the next phase.
#include <set>

#include "level_fixture.hpp"

using leveltest::LevelGame;

namespace {

int lipsShown(LevelGame& g) {
    int n = 0;
    for (const auto& c : g.main().levelContainer()->children())
        if (c->symbol() && (c->symbol()->name == "lips" || c->symbol()->name == "lips1")) ++n;
    return n;
}

}  // namespace

TEST(PhaseWon, ThePanelShowsTheScorePlusTheSecondsLeftAndComesInAfterTwoSeconds) {
    LevelGame g(1);
    g.toPlay();
    ASSERT_TRUE(g.winPhase());
    const double won = g.host->now();
    const double score = g.main().kissScore();
    const double left = g.L().secondsLeft();
    const auto* text = static_cast<eng::TextField*>(g.child("level_pan")->getChildByName("score_txt"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), std::to_string(static_cast<long long>(score + left)));
    EXPECT_EQ(g.main().kissScore(), score);  // the seconds are shown, not kept
    EXPECT_TRUE(g.L().shield().visible);
    EXPECT_FALSE(g.L().panelShowsScore());
    EXPECT_EQ(g.L().totalClockTimer(), 0);
    // In place 2000 ms plus a 1 s move later, with the lips coming and going meanwhile.
    std::set<int> lipCounts;
    while (g.panel().y != facts::kPanelShown.y) {
        g.host->tick();
        lipCounts.insert(lipsShown(g));
        ASSERT_LT(g.host->now() - won, 4000);
    }
    EXPECT_NEAR(g.host->now() - won, 3000, 40);
    EXPECT_EQ(g.panel().x, facts::kPanelShown.x);
    EXPECT_TRUE(lipCounts.count(2));
    EXPECT_FALSE(lipCounts.count(4));  // one pair at a time
    // Its countdown stands where the meter filled.
    g.host->advance(3000);
    EXPECT_EQ(g.L().secondsLeft(), left);
}

TEST(PhaseWon, EveryWonPhaseAsksForAFullScreenAdvert) {
    LevelGame g(1);
    g.host->ads.ready = true;
    g.toPlay();
    ASSERT_TRUE(g.winPhase());
    EXPECT_EQ(g.host->ads.fullscreenShows, 1);
    g.host->ads.ready = false;
    g.nextPhase();
    g.toPlay();
    ASSERT_TRUE(g.winPhase());
    EXPECT_EQ(g.host->ads.fullscreenRequests, 1);
}

TEST(PhaseWon, NextStartsTheNextPhaseOnceEvenPressedTwiceWhileThePanelComesIn) {
    LevelGame g(1);
    g.toPlay();
    ASSERT_TRUE(g.winPhase());
    g.host->advance(2850);  // its button just on the screen
    ASSERT_LT(g.panel().y, 560);
    ASSERT_GT(g.panel().y, facts::kPanelShown.y);
    EXPECT_TRUE(g.child("level_pan.next_btn")->pointerLook);
    g.host->tap(*g.child("level_pan.next_btn"));
    EXPECT_EQ(g.L().phase(), 2);
    EXPECT_FALSE(g.child("level_pan.next_btn")->pointerLook);  // the button and its hand go together
    const auto order = g.L().cueOrder();
    g.host->tap(*g.child("level_pan.next_btn"));
    EXPECT_EQ(g.L().phase(), 2);
    EXPECT_EQ(g.L().cueOrder(), order);  // no second phase start
    // Lost lives back, meter empty, display parked and the lips stopped.
    EXPECT_EQ(g.meterFrame(), 1);
    EXPECT_EQ(g.child("Loader_Mc")->y, -facts::hudSpot("Loader_Mc").y);
    EXPECT_FALSE(g.L().shield().visible);
    g.host->advance(1100);
    EXPECT_EQ(g.panel().x, facts::kPanelHidden.x);
    EXPECT_EQ(g.panel().y, facts::kPanelHidden.y);
    EXPECT_EQ(lipsShown(g), 0);
    g.toPlay();
    EXPECT_EQ(g.L().secondsLeft(), 70);
    EXPECT_TRUE(g.watcher(2).visible);
}

TEST(PhaseWon, LivesLostInAPhaseAreBackInTheNextAndTheTimerShowsTheOldSecondsUntilItCounts) {
    LevelGame g(1);
    g.toPlay();
    ASSERT_TRUE(g.tickUntil([&] { return g.L().watcherLooking(); }, 30 * 20));
    g.pressCouple();
    g.release();
    ASSERT_EQ(g.L().livesLost(), 1);
    ASSERT_TRUE(g.winPhase());
    const std::string shown = g.timerText();
    g.nextPhase();
    EXPECT_EQ(g.child("life1")->scaleX, 0.9);
    EXPECT_EQ(g.L().livesLost(), 0);
    g.host->advance(3000);
    EXPECT_EQ(g.timerText(), shown);
}

TEST(PhaseWon, ThePanelPutsTheKissScoreAndTimeInTheRecordWithoutFlushingIt) {
    LevelGame g(1);
    g.toPlay();
    ASSERT_TRUE(g.winPhase());
    headless::MemoryRecord& r = g.host->record.store("levels");
    const int flushes = r.flushCount;
    auto score = r.get("levelScore");
    ASSERT_TRUE(score.has_value());
    EXPECT_EQ(std::get<double>(*score), g.main().kissScore());
    EXPECT_EQ(std::get<double>(*r.get("tcount")), g.main().totalSeconds());
    EXPECT_EQ(r.flushCount, flushes);
    // Nothing of it survives a restart until something flushes the record.
    g.host->record.restart();
    EXPECT_FALSE(r.get("levelScore").has_value());
}
