// Every level played as a player plays it: picked on the level select, every phase won, then
// the reward scene or, where the level table says so, straight back to the level select, with
// the rating kept in the record.
#include <array>
#include <cmath>

#include "level_fixture.hpp"

using leveltest::LevelGame;

namespace {

// Where the watch cue played before each watcher turned, against his cue spot in the facts.
struct CueSpots {
    LevelGame& g;
    int lev;
    eng::Point playedAt{NAN, NAN};
    int lastLooking = 0;
    std::array<bool, 4> seen{};
    std::string wrong;

    // After each step of play.
    void watch() {
        if (!g.level()) return;
        if (eng::Clip* cue = g.child("indicator_mc"); cue && cue->isPlaying()) playedAt = {cue->x, cue->y};
        const int w = g.looking();
        if (w && w != lastLooking && facts::level(lev).cues[static_cast<std::size_t>(w - 1)]) {
            const eng::Point spot = facts::cueSpot(lev, w);
            seen[static_cast<std::size_t>(w - 1)] = true;
            if (wrong.empty() && (playedAt.x != spot.x || playedAt.y != spot.y))
                wrong = "watcher " + std::to_string(w) + "'s cue played at (" + std::to_string(playedAt.x) + ", " +
                        std::to_string(playedAt.y) + "), not at (" + std::to_string(spot.x) + ", " + std::to_string(spot.y) + ")";
        }
        lastLooking = w;
    }
};

// Wins every phase of level `lev` as a careful player and checks what he sees against the
// level's facts: each countdown starts at its phase's seconds and each meter fills on its
// phase's count of kissing ticks, and every watch cue plays at its watcher's spot. Returns the seconds the countdown showed when the last meter
// filled.
int playAllPhasesByTheFacts(LevelGame& g, int lev) {
    const std::vector<facts::Phase>& phases = facts::level(lev).phases;
    int left = -1;
    CueSpots cues{g, lev};
    for (std::size_t p = 0; p < phases.size(); ++p) {
        const std::string phase = "level " + std::to_string(lev) + " phase " + std::to_string(p + 1);
        g.toPlay();
        if (testing::Test::HasFatalFailure()) return -1;
        // The countdown's first second shows its phase's seconds less one.
        const std::string first = std::to_string(phases[p].seconds - 1);
        EXPECT_TRUE(g.playUntil(
            [&] {
                cues.watch();
                return g.timerText() == first;
            },
            45, false))
            << phase << ": the countdown's first second shows " << g.timerText() << ", not " << first;
        EXPECT_LT(g.meterFrame(), 100) << phase << ": the meter starts empty";
        // Every frame tick that ends with the finger on the couple it kissed moves the meter one
        // step: the tick of the press included, the tick of a release not.
        int kissTicks = 0;
        const bool filled = gametest::stepUntil([&] { return g.meterFrame() == 100 || g.failedPanelIn(); }, 30 * 200, [&] {
            const bool kissing = g.held && g.couple().currentFrame() == 2;
            const bool wasHeld = g.held;
            const double before = g.host->now();
            g.playTick();
            if (g.host->now() > before && g.held && (kissing || !wasHeld)) ++kissTicks;
            cues.watch();
        });
        if (!filled || g.failedPanelIn()) {
            ADD_FAILURE() << phase << (filled ? ": the careful player lost the phase" : ": the meter never filled in 200 s of play");
            return -1;
        }
        EXPECT_EQ(kissTicks, phases[p].fillTicks) << phase << ": kissing ticks that fill the meter";
        left = std::stoi(g.timerText());
        if (g.held) g.release();
        if (p + 1 < phases.size()) g.nextPhase();
    }
    EXPECT_EQ(cues.wrong, "") << "level " << lev;
    // Every watcher with a cue spot who takes part has turned at least once.
    for (int w = 1; w <= phases.back().watchers; ++w)
        if (facts::level(lev).cues[static_cast<std::size_t>(w - 1)]) {
            EXPECT_TRUE(cues.seen[static_cast<std::size_t>(w - 1)]) << "level " << lev << ": watcher " << w << " never turned";
        }
    return left;
}

// The rating a finish with `left` seconds to spare earns by the level's thresholds.
int ratingFor(int lev, int left) {
    int rate = 1;
    for (int t : facts::level(lev).thresholds) rate += left >= t;
    return rate;
}

}  // namespace

TEST(Playthrough, EachLevelFromTheLevelSelectToWhereItEnds) {
    for (int lev = 1; lev <= 33; ++lev) {
        SCOPED_TRACE("level " + std::to_string(lev));
        LevelGame g(0, 40 + static_cast<unsigned long long>(lev));
        g.fromLevelSelect(lev);
        ASSERT_EQ(g.main().currentLabel(), "gamepage1");
        ASSERT_NE(g.level(), nullptr);
        EXPECT_EQ(g.host->clip("cont_mc.level" + std::to_string(lev)), g.level());
        const facts::Level& d = facts::level(lev);
        EXPECT_EQ(g.L().distraction() != nullptr, d.distraction.kind != game::DistractionKind::None) << "a distraction";
        EXPECT_EQ(g.child("exlife") != nullptr, d.extras) << "an extra life only where kissing has its extras";
        const int left = playAllPhasesByTheFacts(g, lev);
        if (HasFatalFailure() || left < 0) return;
        g.host->advance(200);  // the win is taken 120 ms after the meter filled
        // The rating the seconds left earn by the level's thresholds, in the record and on the
        // level select's star.
        const int rate = ratingFor(lev, left);
        SCOPED_TRACE("finished with " + std::to_string(left) + " s left, which earns " + std::to_string(rate));
        for (int other = 1; other <= 33; ++other)
            if (other != lev) {
                EXPECT_EQ(g.main().ratings()[static_cast<std::size_t>(other)], 1) << "rate" << other << " written";
            }
        EXPECT_EQ(g.storedRating(lev), rate) << "written before the level ends";
        if (d.endsOnLevelSelect) {
            // The panel shows for 3 s and leaves in 0.5 s; then the level select, with no reward scene.
            g.host->advance(3300);
            EXPECT_EQ(g.main().currentLabel(), "gamepage1");
            g.host->advance(400);
        } else {
            // The panel's 3 s and 0.5 s, the couple's 1 s drop, then the reward scene slides in.
            g.host->advance(7000);
            EXPECT_EQ(g.main().currentLabel(), "gamepage1");
            eng::Clip* next = g.host->clip("bigchar.nextbtn");
            ASSERT_NE(next, nullptr);
            ASSERT_TRUE(next->visible);
            if (lev == 30) {
                // Its fixed form: two characters with the first and the third speech texts.
                EXPECT_EQ(g.host->clip("bigchar")->currentFrame(), 3);
                EXPECT_EQ(g.host->clip("bigchar.d1.d")->currentFrame(), 1);
                EXPECT_EQ(g.host->clip("bigchar.d2.d")->currentFrame(), 4);
            }
            g.host->tap("bigchar.nextbtn");
        }
        EXPECT_EQ(g.main().currentLabel(), "select_page");
        EXPECT_FALSE(g.main().totalClockHeld());
        EXPECT_EQ(g.level(), nullptr);
        EXPECT_EQ(g.host->clip("comm.comlevel.leve" + std::to_string(lev) + ".star" + std::to_string(lev))->currentFrame(), rate);
        // What the record made durable: the rating and the kiss score of the last phase panel.
        EXPECT_EQ(g.storedRating(lev), rate);
        EXPECT_TRUE(g.host->record.store("levels").get("levelScore").has_value());
    }
}
