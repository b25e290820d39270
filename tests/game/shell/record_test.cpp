// The local record "levels": what start-up reads back, what a level's end and a phase panel write,
// and what survives a restart.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "levels/level_fixture.hpp"
#include "shell_steps.hpp"

using gametest::Game;
using namespace shelltest;

namespace {

headless::MemoryRecord& levelsOf(Game& g) { return g.host->record.store("levels"); }

// A level's last phase won: what the level asks of the shell then.
void completeLevel(Game& g, int level, int rating) {
    pickLevel(g, level);
    ASSERT_EQ(g.main().currentLabel(), "gamepage1");
    g.main().levelHost().completeLevel(level, rating);
    g.main().gotoAndStop("select_page");
    g.host->tick();
}

// A phase won after `kisses` ticks of kissing and `seconds` of play: what the level asks of the
// shell, ending with the phase panel's save.
void phaseScores(Game& g, int kisses, int seconds) {
    game::LevelHost& level = g.main().levelHost();
    for (int i = 0; i < kisses; ++i) level.addKissPoint();
    for (int i = 0; i < seconds; ++i) level.addPlaySecond();
    level.savePhaseScore();
}

int openButtons(Game& g) {
    int open = 0;
    for (int i = 1; i <= 33; ++i)
        if (eng::Clip* b = g.host->clip("comm.comlevel.leve" + std::to_string(i)); b && b->currentFrame() == 2) ++open;
    return open;
}

}  // namespace

TEST(Record, FirstStartIsEnglishWithEveryLevelOpenAndNothingRated) {
    Game g;
    toLevelSelect(g);
    game::MainClip& m = g.main();
    EXPECT_EQ(m.language(), 1);
    EXPECT_FALSE(m.pickedLanguageName());
    EXPECT_FALSE(m.pickedFlagFrame());
    EXPECT_EQ(m.openLevels(), 33);
    for (int i = 1; i <= 33; ++i) EXPECT_EQ(m.ratings()[static_cast<std::size_t>(i)], 1) << i;
    EXPECT_EQ(m.kissScore(), 0);
    EXPECT_EQ(m.totalSeconds(), 0);
    EXPECT_EQ(openButtons(g), 33);
    EXPECT_TRUE(levelsOf(g).flushed().empty());
}

TEST(Record, SavedValuesAreReadBackAtStartUp) {
    Game g;
    storeBeforeStart(g, {{"strloc", 12.0}, {"loc1", std::string("Español")}, {"loc2", 12.0}, {"selectCnt", 12.0},
                         {"rate4", 3.0}, {"rate20", 4.0}, {"levelScore", 812.5}, {"levelScore2", 3.0},
                         {"tcount", 95.9}, {"tcount3", 4.0}});
    game::MainClip& m = g.start();
    EXPECT_EQ(m.language(), 12);
    EXPECT_EQ(m.pickedLanguageName(), "Español");
    EXPECT_EQ(m.pickedFlagFrame(), 12);
    EXPECT_EQ(m.openLevels(), 12);
    EXPECT_EQ(m.ratings()[4], 3);
    EXPECT_EQ(m.ratings()[20], 4);
    EXPECT_EQ(m.kissScore(), 812.5);
    EXPECT_EQ(m.keptScores()[1], 3);
    EXPECT_EQ(m.totalSeconds(), 95);  // a count of seconds cuts the fraction
    EXPECT_EQ(m.keptCounts()[2], 4);
}

// A damaged value keeps the field's start value, leaves a line in the log, and the game goes on.
TEST(Record, DamagedValuesAreIgnoredOneByOne) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* key;
        eng::RecordValue value;
    };
    const Case cases[] = {
        {"strloc", 0.0}, {"strloc", 34.0}, {"strloc", 2.5}, {"strloc", std::string("5")}, {"strloc", nan},
        {"loc1", 7.0}, {"loc1", std::string("Klingon")}, {"loc1", std::string("")}, {"loc1", std::string(1'000'000, 'x')},
        // Near the picker's names but none of them: the English name, the language's own name.
        {"loc1", std::string("English")}, {"loc1", std::string("Deutsch")}, {"loc1", std::string("español")},
        {"loc2", 0.0}, {"loc2", 40.0}, {"loc2", std::string("sp")},
        {"selectCnt", 0.0}, {"selectCnt", 34.0}, {"selectCnt", -3.0}, {"selectCnt", 12.5}, {"selectCnt", inf},
        {"selectCnt", std::string("12")},
        {"rate7", 0.0}, {"rate7", 5.0}, {"rate7", 2.5}, {"rate7", std::string("3")}, {"rate7", nan},
        {"levelScore", std::string("many")}, {"levelScore", inf},
        {"tcount", -1e12}, {"tcount", nan}, {"tcount1", std::string("x")}, {"tcount2", -inf},
    };
    for (const Case& c : cases) {
        Game g;
        storeBeforeStart(g, {{c.key, c.value}});
        toLevelSelect(g);
        game::MainClip& m = g.main();
        // Put together step by step: GCC 12 sees a false overlap in "\"" + text at -O3.
        std::string what = std::string(c.key) + " holding ";
        if (std::holds_alternative<double>(c.value)) {
            what += std::to_string(std::get<double>(c.value));
        } else {
            what += '"';
            what += std::get<std::string>(c.value).substr(0, 40);
            what += '"';
        }
        EXPECT_EQ(m.currentLabel(), "select_page") << what;
        EXPECT_EQ(m.language(), 1) << what;
        EXPECT_FALSE(m.pickedLanguageName()) << what;
        EXPECT_FALSE(m.pickedFlagFrame()) << what;
        EXPECT_EQ(m.openLevels(), 33) << what;
        EXPECT_EQ(m.ratings()[7], 1) << what;
        EXPECT_EQ(g.host->clip("comm.comlevel.leve7.star7")->currentFrame(), 1) << what;
        EXPECT_EQ(m.kissScore(), 0) << what;
        EXPECT_EQ(m.totalSeconds(), 0) << what;
        EXPECT_EQ(m.keptCounts()[0], 0) << what;
        EXPECT_EQ(m.keptCounts()[1], 0) << what;
        EXPECT_EQ(openButtons(g), 33) << what;
        bool logged = false;
        for (const std::string& l : g.log) logged = logged || l.find(std::string("ignoring ") + c.key) != std::string::npos;
        EXPECT_TRUE(logged) << what;
    }
}

// The counter that counts is capped far enough below the largest int that the clock counting on
// from it never overflows; the counts that are only kept go back as they were read, as far as an
// int holds them. A count too large is capped, never thrown away.
TEST(Record, TimeCountsReadBackAreCappedOnlyWhereTheyMustBe) {
    const int cap = 1'000'000'000;
    const int intMax = 2147483647;
    struct Case {
        const char* key;
        double stored;
        int read;
        bool capped;
    };
    const Case cases[] = {
        {"tcount", 2147483647.0, cap, true},  {"tcount", 2147483648.0, cap, true}, {"tcount", 1e12, cap, true},
        {"tcount", 1e9 + 0.5, cap, false},    {"tcount", 999'999'999.0, 999'999'999, false},
        {"tcount1", 1.5e9, 1'500'000'000, false}, {"tcount1", 2147483647.0, intMax, false},
        {"tcount1", 2147483648.0, intMax, true},  {"tcount2", 1e300, intMax, true}, {"tcount3", 3e9 + 0.7, intMax, true},
        {"tcount3", 1'234'567'890.9, 1'234'567'890, false},
    };
    for (const Case& c : cases) {
        Game g;
        storeBeforeStart(g, {{c.key, c.stored}});
        toLevelSelect(g);
        const game::MainClip& m = g.main();
        const std::string what = std::string(c.key) + " holding " + std::to_string(c.stored);
        const int read = std::string(c.key) == "tcount" ? m.totalSeconds() : m.keptCounts()[static_cast<std::size_t>(c.key[6] - '1')];
        EXPECT_EQ(read, c.read) << what;
        int capped = 0, ignored = 0;
        for (const std::string& l : g.log) {
            capped += l.find("capped") != std::string::npos;
            ignored += l.find("ignoring") != std::string::npos;
        }
        EXPECT_EQ(capped, c.capped ? 1 : 0) << what;
        EXPECT_EQ(ignored, 0) << what;
    }
}

TEST(Record, AKeptCountGoesBackAsItWasReadAndTheClockCountsOnFromTheCap) {
    const int cap = 1'000'000'000;
    leveltest::LevelGame g(0);
    storeBeforeStart(g, {{"tcount", 2147483648.0}, {"tcount1", 1.5e9}, {"tcount2", 2147483647.0}, {"tcount3", 999'999'999.0},
                         {"strloc", std::string(1'000'000, '7')}});
    g.open(1);
    for (const std::string& l : g.log) EXPECT_LT(l.size(), 300u) << l.substr(0, 300);  // a long text is quoted short
    g.toPlay();
    ASSERT_TRUE(g.winPhase());  // the phase panel writes the counts
    const headless::MemoryRecord& r = levelsOf(g);
    EXPECT_EQ(numberIn(r, "tcount1", false), 1.5e9);
    EXPECT_EQ(numberIn(r, "tcount2", false), 2147483647.0);
    EXPECT_EQ(numberIn(r, "tcount3", false), 999'999'999.0);
    // Playing counted on from the cap.
    const double seconds = numberIn(r, "tcount", false);
    EXPECT_GT(seconds, cap);
    EXPECT_LE(seconds, cap + g.host->now() / 1000);
}

// (count stored before, level completed) -> count stored after (-1: never written).
TEST(Record, CompletingALevelOpensTheNextOneWhileFewerThanThirtyAreOpen) {
    struct Case {
        double stored;  // -1: nothing stored
        int completed;
        double after;
        int openAfter;
    };
    const Case cases[] = {
        {12, 12, 13, 13}, {12, 5, 12, 12}, {12, 1, 12, 12}, {1, 1, 2, 2},
        {29, 29, 30, 30}, {30, 30, 30, 30}, {-1, 5, -1, 33}, {-1, 33, -1, 33},
    };
    for (const Case& c : cases) {
        Game g;
        if (c.stored > 0) storeBeforeStart(g, {{"selectCnt", c.stored}});
        toLevelSelect(g);
        completeLevel(g, c.completed, 2);
        const std::string what = "stored " + std::to_string(c.stored) + ", completed " + std::to_string(c.completed);
        EXPECT_EQ(numberIn(levelsOf(g), "selectCnt", true), c.after) << what;
        EXPECT_EQ(openButtons(g), c.openAfter) << what;
        EXPECT_EQ(numberIn(levelsOf(g), "rate" + std::to_string(c.completed), true), 2) << what;
    }
}

TEST(Record, ACountOfTwentyNineStopsAtThirtyAndLeavesTheLastThreeClosed) {
    Game g;
    storeBeforeStart(g, {{"selectCnt", 29.0}});
    toLevelSelect(g);
    completeLevel(g, 29, 3);
    completeLevel(g, 30, 3);
    EXPECT_EQ(numberIn(levelsOf(g), "selectCnt", true), 30);
    EXPECT_EQ(openButtons(g), 30);
    EXPECT_EQ(g.host->clip("comm.comlevel.leve31")->currentFrame(), 1);
    // A press on a closed level does nothing.
    slideToPage(g, 5);
    g.host->tap("comm.comlevel.leve31");
    EXPECT_EQ(g.main().currentLabel(), "select_page");
}

TEST(Record, ScoreAndTimeBecomeDurableOnlyWithTheNextFlush) {
    Game g;
    toLevelSelect(g);
    game::MainClip& m = g.main();
    pickLevel(g, 3);
    phaseScores(g, 140, 37);
    EXPECT_EQ(numberIn(levelsOf(g), "levelScore", false), 140);
    EXPECT_EQ(numberIn(levelsOf(g), "tcount", false), 37);
    EXPECT_EQ(numberIn(levelsOf(g), "levelScore", true), -1);
    for (const char* key : {"levelScore1", "levelScore2", "levelScore3", "tcount1", "tcount2", "tcount3"})
        EXPECT_EQ(numberIn(levelsOf(g), key, false), 0) << key;
    // The level's end flushes it.
    m.levelHost().completeLevel(3, 4);
    EXPECT_EQ(numberIn(levelsOf(g), "levelScore", true), 140);
    EXPECT_EQ(numberIn(levelsOf(g), "tcount", true), 37);
    Game next;
    carryRecordOver(g, next);
    next.start();
    EXPECT_EQ(next.main().kissScore(), 140);
    EXPECT_EQ(next.main().totalSeconds(), 37);
    EXPECT_EQ(next.main().ratings()[3], 4);
}

TEST(Record, AScoreNotYetFlushedIsLostWhenTheRunIsCutShort) {
    Game g;
    toLevelSelect(g);
    phaseScores(g, 55, 0);
    Game next;
    carryRecordOver(g, next);  // killed: nothing flushed
    next.start();
    EXPECT_EQ(next.main().kissScore(), 0);
}

TEST(Record, QuittingWithTheBackKeyKeepsTheLastPhasePanelsScore) {
    Game g;
    toLevelSelect(g);
    phaseScores(g, 90, 12);
    g.host->backKey();
    g.host->tap("gamesClose_mc.yes_btn");
    EXPECT_EQ(g.host->app.exits, 1);
    Game next;
    carryRecordOver(g, next);
    next.start();
    EXPECT_EQ(next.main().kissScore(), 90);
    EXPECT_EQ(next.main().totalSeconds(), 12);
}

TEST(Record, PlayAgainClearsTheRatingsInMemoryOnlyUntilTheNextLevelEnds) {
    Game g;
    storeBeforeStart(g, {{"rate1", 4.0}, {"rate2", 3.0}, {"rate9", 2.0}});
    toLevelSelect(g);
    EXPECT_EQ(g.host->clip("comm.comlevel.leve2.star2")->currentFrame(), 3);
    g.host->tap("playAgain");
    EXPECT_EQ(g.main().currentLabel(), "start");
    g.host->tap("play_btn");
    g.host->tap("play_btn1");
    for (int i = 1; i <= 33; ++i) EXPECT_EQ(g.main().ratings()[static_cast<std::size_t>(i)], 1) << i;
    EXPECT_EQ(g.host->clip("comm.comlevel.leve2.star2")->currentFrame(), 1);
    EXPECT_EQ(numberIn(levelsOf(g), "rate2", true), 3);  // the record still has them

    // Ending the run here brings the earlier ratings back.
    {
        Game next;
        carryRecordOver(g, next);
        next.start();
        EXPECT_EQ(next.main().ratings()[1], 4);
        EXPECT_EQ(next.main().ratings()[9], 2);
    }
    // Completing level 4 with two stars writes all 33 slots.
    completeLevel(g, 4, 3);
    for (int i = 1; i <= 33; ++i)
        EXPECT_EQ(numberIn(levelsOf(g), "rate" + std::to_string(i), true), i == 4 ? 3 : 1) << i;
}

TEST(Record, AFailedSaveIsLoggedAndPlayGoesOn) {
    Game g;
    toLevelSelect(g);
    levelsOf(g).failFlush = true;
    completeLevel(g, 2, 4);
    bool logged = false;
    for (const std::string& l : g.log) logged = logged || l.find("could not be saved") != std::string::npos;
    EXPECT_TRUE(logged);
    EXPECT_EQ(g.main().currentLabel(), "select_page");
    EXPECT_EQ(g.host->clip("comm.comlevel.leve2.star2")->currentFrame(), 4);
}
