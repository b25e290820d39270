// The level table the game reads at start-up, field by field against the witness in
// level_facts.hpp: a wrong number in the shipped table fails here naming the level and the field.
#include <gtest/gtest.h>

#include <string>

#include "game_fixture.hpp"
#include "level_facts.hpp"

namespace {

// Turns a kind into text, so that a mismatch prints two readable names instead of two numbers. The
// comparison is by text: a new kind needs its own case with a string no other kind returns, or the
// two would count as equal.
const char* kindName(game::LevelKind k) {
    switch (k) {
        case game::LevelKind::Standard: return "standard";
        case game::LevelKind::ClockHeldInBackground: return "clockHeldInBackground";
        case game::LevelKind::RestlessWatcher: return "restlessWatcher";
        case game::LevelKind::Phone: return "phone";
        case game::LevelKind::EndPose: return "endPose";
        case game::LevelKind::SelfTurning: return "selfTurning";
        case game::LevelKind::Walking: return "walking";
    }
    // Reached only by a value without a case above.
    return "?";
}

const char* distractionName(game::DistractionKind k) {
    switch (k) {
        case game::DistractionKind::None: return "none";
        case game::DistractionKind::Flying: return "flying";
        case game::DistractionKind::Catching: return "catching";
    }
    return "?";
}

// Asked for in levels of the walking kind only; the witness leaves the walks of the others at
// their default.
const char* walkName(game::WalkWay w) {
    switch (w) {
        case game::WalkWay::Stands: return "stands";
        case game::WalkWay::Left: return "left";
        case game::WalkWay::Right: return "right";
        case game::WalkWay::Against: return "against";
    }
    return "?";
}

}  // namespace

TEST(LevelFacts, TheGamesLevelTableHoldsEveryLevelsFacts) {
    const gametest::SharedAssets& a = gametest::SharedAssets::get();
    ASSERT_TRUE(a.ok) << a.error;
    for (int n = 1; n <= 33; ++n) {
        const facts::Level& w = facts::level(n);
        // facts::level picks by position, so a row left out of the witness or put in the wrong
        // place would otherwise hold the game's level to another level's numbers.
        ASSERT_EQ(w.level, n) << "the witness lists the levels in order";
        const game::LevelData* d = a.assets.levels.level(n);
        // Fatal, since everything below reads through d.
        ASSERT_NE(d, nullptr) << "level " << n << " is not in the game's table";
        const std::string at = "level " + std::to_string(n) + ": ";
        // Compares one place by both coordinates, each with its own message, so a wrong x doesn't
        // hide a wrong y.
        auto spot = [&](const std::string& what, eng::Point got, facts::Spot want) {
            EXPECT_DOUBLE_EQ(got.x, want.x) << at << what << " x";
            EXPECT_DOUBLE_EQ(got.y, want.y) << at << what << " y";
        };

        EXPECT_EQ(d->number, n) << at << "number";
        EXPECT_STREQ(kindName(d->kind), kindName(w.kind)) << at << "kind";
        // The phase table.
        ASSERT_EQ(d->phaseCount(), static_cast<int>(w.phases.size())) << at << "number of phases";
        // The equal counts asserted above keep d->phases[p] in range. The witness's fillTicks is
        // not compared here; the meter is held by its step.
        for (std::size_t p = 0; p < w.phases.size(); ++p) {
            const game::PhaseRow& got = d->phases[p];
            const facts::Phase& want = w.phases[p];
            const std::string ph = at + "phase " + std::to_string(p + 1) + " ";
            EXPECT_EQ(got.watchers, want.watchers) << ph << "watchers";
            EXPECT_DOUBLE_EQ(got.cueWait, want.cueWait) << ph << "cue wait";
            EXPECT_DOUBLE_EQ(got.cueSpread, want.cueSpread) << ph << "cue spread";
            EXPECT_DOUBLE_EQ(got.meterStep, want.meterStep) << ph << "meter step";
            EXPECT_DOUBLE_EQ(got.seconds, want.seconds) << ph << "seconds";
        }
        // Index t stands for the rating t + 2: level 1's third threshold, 10 seconds, has t = 2
        // and is reported as threshold 3 for the rating 4.
        for (std::size_t t = 0; t < 3; ++t)
            EXPECT_DOUBLE_EQ(d->thresholds[t], w.thresholds[t]) << at << "rating threshold " << t + 1 << " (for the rating " << t + 2 << ")";
        // Spots.
        spot("couple", d->coupleSpot, w.couple);
        EXPECT_EQ(d->extras, w.extras) << at << "extras (hearts, lips, extra life)";
        // Levels 31 to 33 have no heart in the witness, and their rise of 0 is only a filler, so
        // neither is compared there.
        if (w.heart) {
            spot("heart spot", d->heartSpot, *w.heart);
            EXPECT_DOUBLE_EQ(d->heartRise, w.heartRise) << at << "heart rise";
        }
        // A watcher without a cue spot in the witness is passed over, as watchers 2 and 4 of level
        // 13, who turn by themselves.
        for (std::size_t c = 0; c < 4; ++c) {
            const std::string cue = "cue spot " + std::to_string(c + 1);
            if (w.cues[c]) spot(cue, d->cueSpots[c], *w.cues[c]);
        }
        // The try frame is the one the level's layout labels.
        const eng::Symbol* s = a.library.symbol("level" + std::to_string(n));
        ASSERT_NE(s, nullptr) << at << "no layout";
        // A layout without the label gives 0, which no level in the witness has as its try frame,
        // so a lost label fails here too.
        EXPECT_EQ(s->frameOfLabel("try").value_or(0), w.tryFrame) << at << "try frame";
        // The distraction.
        EXPECT_STREQ(distractionName(d->distraction), distractionName(w.distraction.kind)) << at << "distraction";
        // The fly-off fields count for a flying distraction only, as in level 1 with frame 61;
        // level 6 has a catching one and skips them.
        if (w.distraction.kind == game::DistractionKind::Flying) {
            EXPECT_EQ(d->flyOffFrame, w.distraction.flyOff) << at << "distraction fly-off frame";
            EXPECT_EQ(d->hideShieldAtFlyOff, w.distraction.flyOffHidesShield) << at << "fly-off hides the input shield";
        }
        EXPECT_EQ(d->kissFromFrame5, w.kissFromFrame5) << at << "a press on the couple's frame 5 kisses";
        // The switches, the walks and where the level ends.
        EXPECT_EQ(d->watcherReset, w.watcherReset) << at << "switch watcher reset";
        EXPECT_EQ(d->busyWatcher, w.busyWatcher) << at << "switch busy watcher";
        EXPECT_EQ(d->extraLifeOnTop, w.extraLifeOnTop) << at << "switch extra life on top";
        EXPECT_EQ(d->tappedHitDisarmed, w.tappedHitDisarmed) << at << "switch tapped hit disarmed";
        // Self-turning is compared in every level, so a flag set by mistake in an ordinary one
        // shows up as well.
        for (std::size_t m = 0; m < 4; ++m) {
            EXPECT_EQ(d->selfTurning[m], w.selfTurning[m]) << at << "watcher " << m + 1 << " turns by himself";
            if (w.kind == game::LevelKind::Walking) {
                EXPECT_STREQ(walkName(d->walks[m]), walkName(w.walks[m])) << at << "watcher " << m + 1 << " walk";
            }
        }
        // The witness sets this unit for the walking levels, 1000 in level 31 and 500 in level 33;
        // elsewhere it keeps its default and is not compared.
        if (w.kind == game::LevelKind::Walking) {
            EXPECT_DOUBLE_EQ(d->cueUnitMs, w.cueUnitMs) << at << "next-cue unit (ms)";
        }
        EXPECT_EQ(d->endOnLevelSelect, w.endsOnLevelSelect) << at << "ends on the level select (else the reward scene)";
        // What every level shares.
        EXPECT_EQ(d->screen.hud.size(), facts::hud().size()) << at << "heads-up display children";
        // This loop looks up the witness's children only; a surplus child in the game's table
        // shows in the size comparison above.
        for (const facts::HudSpot& h : facts::hud()) {
            const eng::Point* got = d->screen.hudSpot(h.child);
            // Not fatal, so one missing child still lets the others be compared; the test of got
            // below keeps the null from being read.
            EXPECT_NE(got, nullptr) << at << "no heads-up display spot for " << h.child;
            if (got) spot(std::string("heads-up display ") + h.child, *got, h.spot);
        }
        // One set of witness places is held against all 33 levels, so a level that strays from the
        // shared layout is named.
        spot("home dialog shown", d->screen.homeDialogShown, facts::kHomeDialogShown);
        spot("home dialog hidden", d->screen.homeDialogHidden, facts::kHomeDialogHidden);
        spot("phase panel shown", d->screen.panelShown, facts::kPanelShown);
        spot("phase panel hidden", d->screen.panelHidden, facts::kPanelHidden);
    }
}
