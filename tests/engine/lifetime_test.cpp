#include <gtest/gtest.h>

#include "fixture.hpp"

using namespace enginetest;

namespace {

class Owner : public eng::Clip {
public:
    Owner(eng::Runtime& rt, const eng::Symbol* s) : Clip(rt, s) {}
    int calls = 0;
    void tick() { ++calls; }
    void activate() { ++calls; }
    void pressed(eng::PointerEvent&) {
        ++calls;
        // Destroys itself from its own handler; the rest of this call still runs safely.
        eng::ClipPtr self = parent()->removeChild(this);
        self.reset();
        ++calls;
        runtime().setTimeout(this, 0, [this] { calls += 100; });  // dead: never runs
    }
};

struct Lifetime : ::testing::Test {
    World w;
    Owner* o = nullptr;
    void SetUp() override {
        w.load(stageJson("main", R"("main": {}, "pad": {"graphics": [{"rect": [0, 0, 100, 100], "fill": "#000"}]})"));
        w.start();
        o = static_cast<Owner*>(w.host->mainClip()->addChild(eng::ClipPtr(new Owner(w.rt(), w.lib->symbol("pad")))));
        w.host->tick();
    }
};

}  // namespace

TEST_F(Lifetime, EverythingAClipOwnsFallsSilentWhenItIsDestroyed) {
    int delays = 0, intervals = 0, tweens = 0;
    w.rt().setTimeout(o, 200, [&] { ++delays; });
    w.rt().setInterval(o, 100, [&] { ++intervals; });
    w.rt().tween(*o, {.seconds = 0.5, .to = {{eng::Prop::X, 10}}, .onComplete = [&] { ++tweens; }});
    w.rt().addFrameHandler(o, &Owner::tick);
    w.rt().onApp(eng::AppEventKind::Activate, o, &Owner::activate);
    w.host->tick();
    EXPECT_EQ(intervals, 1);
    EXPECT_EQ(o->calls, 1);
    auto life = o->life();
    w.host->mainClip()->removeChild(o);
    w.host->tick(10);
    w.host->activate();
    EXPECT_EQ(delays, 0);
    EXPECT_EQ(intervals, 1);
    EXPECT_EQ(tweens, 0);
    EXPECT_FALSE(life->alive);
    EXPECT_EQ(w.rt().timers().size(), 0u);
}

TEST_F(Lifetime, AHandlerMayDestroyTheClipItRunsOn) {
    o->on(eng::PointerKind::Press, o, &Owner::pressed);
    auto life = o->life();
    w.host->pressAt({50, 50});
    EXPECT_FALSE(life->alive);
    EXPECT_EQ(w.host->mainClip()->children().size(), 0u);
    w.host->tick(5);  // the dead clip's delay never runs (and nothing reads freed memory under ASan)
}

TEST_F(Lifetime, ARefIsNullOnceItsClipIsGone) {
    eng::Ref<Owner> ref(o);
    EXPECT_EQ(ref.get(), o);
    w.host->mainClip()->removeChild(o);
    EXPECT_EQ(ref.get(), nullptr);
    w.host->tick();
    EXPECT_FALSE(ref);
}

TEST_F(Lifetime, BoundsCoverChildrenOnTheStage) {
    o->x = 10;
    o->scaleX = 0.5;
    eng::Rect b = o->boundsOnStage();
    EXPECT_DOUBLE_EQ(b.x, 10);
    EXPECT_DOUBLE_EQ(b.w, 50);
    EXPECT_DOUBLE_EQ(b.h, 100);
    auto other = w.rt().create("pad");
    other->x = 59;
    eng::Clip* p = w.host->mainClip()->addChild(std::move(other));
    EXPECT_TRUE(o->hitTestObject(*p));
    p->x = 60;
    EXPECT_FALSE(o->hitTestObject(*p));
}

TEST_F(Lifetime, AClipGivenToAClipAlreadyDestroyedGoesWithIt) {
    // A callback destroys its clip and then still gives it a child, which gets a delay of its
    // own: the child is freed with its parent, and its delay never runs.
    int calls = 0;
    w.rt().setTimeout(o, 0, [&] {
        eng::ClipPtr self = o->parent()->removeChild(o);
        self.reset();
        eng::Clip* child = o->addChild(w.rt().create("pad"));
        w.rt().setTimeout(child, 100, [&calls, child] {
            ++calls;
            child->x = 1;
        });
    });
    w.host->tick(5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(w.rt().timers().size(), 0u);
}
