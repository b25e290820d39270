/*
 * Drives property tweens on one child clip through the runtime and checks the clip's fields after
 * counted ticks of 100 ms. A test hands tween() a duration, target values and sometimes a
 * callback, moves the host's clock, then reads the clip. The cases cover landing on the target,
 * two tweens wanting one property, repetition with rests, the easing curves and a clip destroyed
 * halfway.
 */
#include <gtest/gtest.h>

#include "fixture.hpp"

using namespace enginetest;

namespace {
// The main clip owns c and the fixture only borrows it, so c must not be touched once it has been
// removed from its parent.
struct Tweens : ::testing::Test {
    World w;
    eng::Clip* c = nullptr;
    void SetUp() override {
        w.load(stageJson("main", R"("main": {"children": [{"name": "c", "symbol": "c"}]}, "c": {})"));
        w.start();
        c = w.host->mainClip()->getChildByName("c");
    }
};
}  // namespace

TEST_F(Tweens, LinearByDefaultAndExactlyOnTheTargetAtTheEnd) {
    int done = 0;
    c->x = 0;
    w.rt().tween(*c, {.seconds = 1, .to = {{eng::Prop::X, 1.0 / 3.0}}, .onComplete = [&] { ++done; }});
    w.host->tick(5);
    EXPECT_NEAR(c->x, 1.0 / 6.0, 1e-12);
    EXPECT_EQ(done, 0);
    w.host->tick(5);
    // Exact equality on purpose: ten summed steps of a third could miss by a rounding error, so
    // the last step has to land on the target itself.
    EXPECT_EQ(c->x, 1.0 / 3.0);
    EXPECT_EQ(done, 1);
    w.host->tick(5);
    EXPECT_EQ(done, 1);
}

TEST_F(Tweens, ANewTweenTakesItsPropertiesOverAndLeavesTheOthers) {
    int first = 0, second = 0;
    w.rt().tween(*c, {.seconds = 1, .to = {{eng::Prop::X, 100}, {eng::Prop::Alpha, 0}}, .onComplete = [&] { ++first; }});
    w.host->tick(2);
    w.rt().tween(*c, {.seconds = 1, .to = {{eng::Prop::X, -50}}, .onComplete = [&] { ++second; }});
    // The first tween ends at 1.0 s and the second, begun at 0.2 s, at 1.2 s; twelve ticks in all
    // reach both ends.
    w.host->tick(10);
    EXPECT_EQ(c->x, -50);
    EXPECT_EQ(c->alpha, 0);  // still driven by the first
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(Tweens, ATweenThatLosesAllItsPropertiesEndsWithoutItsCallback) {
    int first = 0;
    w.rt().tween(*c, {.seconds = 1, .to = {{eng::Prop::ScaleX, 2}}, .onComplete = [&] { ++first; }});
    w.host->tick(3);
    w.rt().tween(*c, {.seconds = 0.5, .to = {{eng::Prop::ScaleX, 0.5}}});
    // Long past both durations, so a zero count means the callback was dropped, not that it is
    // still to come.
    w.host->tick(20);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(c->scaleX, 0.5);
    EXPECT_EQ(w.rt().tweens().size(), 0u);
}

TEST_F(Tweens, EndlessYoyoWithARepeatDelay) {
    // 0.2 s out, 0.1 s rest, 0.2 s back, 0.1 s rest, ... at 100 ms a tick.
    c->scaleX = 1;
    w.rt().tween(*c, {.seconds = 0.2, .to = {{eng::Prop::ScaleX, 2}}, .repeat = true, .yoyo = true, .repeatDelay = 0.1});
    const std::vector<double> expected = {1.5, 2, 2, 1.5, 1, 1, 1.5, 2};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        w.host->tick();
        EXPECT_DOUBLE_EQ(c->scaleX, expected[i]) << "tick " << i + 1;
    }
}

TEST_F(Tweens, EasingsStartAtZeroEndAtOneAndBounceInDipsBeforeItRises) {
    // Walks the enumerators by number, so an easing placed outside Linear to BounceInOut goes
    // unchecked.
    for (int e = static_cast<int>(eng::Ease::Linear); e <= static_cast<int>(eng::Ease::BounceInOut); ++e) {
        EXPECT_EQ(eng::ease(static_cast<eng::Ease>(e), 0), 0) << e;
        EXPECT_EQ(eng::ease(static_cast<eng::Ease>(e), 1), 1) << e;
    }
    // BounceIn mirrors BounceOut: 1 - 0.765625 = 0.234375.
    EXPECT_NEAR(eng::ease(eng::Ease::BounceIn, 0.5), 0.234375, 1e-9);
    EXPECT_NEAR(eng::ease(eng::Ease::BounceOut, 0.5), 0.765625, 1e-9);
    EXPECT_LT(eng::ease(eng::Ease::BackIn, 0.2), 0);
}

TEST_F(Tweens, ATweenOfADestroyedClipStopsAndItsCallbackNeverRuns) {
    int done = 0;
    w.rt().tween(*c, {.seconds = 0.3, .to = {{eng::Prop::Y, 9}}, .onComplete = [&] { ++done; }});
    w.host->tick();
    w.host->mainClip()->removeChild(c);  // discarded: destroyed
    w.host->tick(10);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(w.rt().tweens().size(), 0u);
}

TEST_F(Tweens, AllFivePropertiesMoveAtOnceAndOneNamedTwiceGoesToItsLastValue) {
    w.rt().tween(*c, {.seconds = 1,
                      .to = {{eng::Prop::X, 10}, {eng::Prop::Y, 20}, {eng::Prop::ScaleX, 3}, {eng::Prop::ScaleY, 0},
                             {eng::Prop::Alpha, 0.5}, {eng::Prop::X, 40}}});
    struct At {
        double x, y, scaleX, scaleY, alpha;
    };
    for (At at : {At{20, 10, 2, 0.5, 0.75}, At{40, 20, 3, 0, 0.5}}) {  // half way, then the end
        // X runs from 0 to 40, the later entry, so half way it is 20; the earlier entry would give
        // 5.
        w.host->tick(5);
        EXPECT_DOUBLE_EQ(c->x, at.x);
        EXPECT_DOUBLE_EQ(c->y, at.y);
        EXPECT_DOUBLE_EQ(c->scaleX, at.scaleX);
        EXPECT_DOUBLE_EQ(c->scaleY, at.scaleY);
        EXPECT_DOUBLE_EQ(c->alpha, at.alpha);
    }
}
