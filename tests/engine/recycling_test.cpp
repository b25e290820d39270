// Clips made and destroyed in play reuse their memory. A new clip in a dead one's memory is a clip
// of its own: nothing that held on to the dead one reaches it, and it can wire what the dead one
// had wired.
#include <gtest/gtest.h>

#include <functional>

#include "fixture.hpp"

using namespace enginetest;

namespace {

class Owner : public eng::Clip {
public:
    Owner(eng::Runtime& rt, const eng::Symbol* s) : Clip(rt, s) {}
    int calls = 0;
    void tick() { ++calls; }
    void activate() { ++calls; }
    void pressed(eng::PointerEvent&) { ++calls; }
};

// A scene with an old clip to destroy. Two keys in one tick: the first destroys the old clip, whose memory is free once that input is
// handled; the second makes the new one, before that tick's timers, tweens and frame handlers
// run, so that it meets everything still holding on to the old one. The fixture is no clip, so
// its key handler stays wired throughout.
struct Scene {
    World w;
    eng::Clip* pad = nullptr;  // takes the presses; handlers of the owners are wired on it
    Owner* old = nullptr;
    Owner* fresh = nullptr;
    std::function<void(Scene&)> wireFresh;  // runs as soon as the new clip is there
    int keys = 0;

    Scene() {
        w.load(stageJson("main", R"("main": {}, "pad": {"graphics": [{"rect": [0, 0, 100, 100], "fill": "#000"}]})"));
        w.start();
        w.rt().onKey(this, &Scene::key);
        pad = w.host->mainClip()->addChild(w.rt().create("pad"));
        old = add();
        w.host->tick();
    }
    Owner* add() { return static_cast<Owner*>(w.host->mainClip()->addChild(eng::makeClip<Owner>(w.rt(), nullptr))); }
    void key(eng::KeyEvent&) {
        if (keys++ == 0) {
            w.host->mainClip()->removeChild(old);
        } else {
            fresh = add();
            if (wireFresh) wireFresh(*this);
        }
    }
    void recycle() {
        const void* memory = old;
        w.rt().queueKey(eng::Key::Other);
        w.rt().queueKey(eng::Key::Other);
        w.host->tick();
        ASSERT_NE(fresh, nullptr);
        ASSERT_EQ(static_cast<const void*>(fresh), memory) << "the new clip was not made in the old one's memory";
    }
    // A while of play: time, an activation and a press on the pad.
    void play() {
        w.host->tick(10);
        w.host->activate();
        w.host->pressAt({50, 50});
        w.host->releaseAt({50, 50});
    }
};

struct Hold {
    const char* what;
    std::function<void(Scene&, int& fired)> hold;  // on the old clip
};

}  // namespace

TEST(Recycling, NothingThatHeldTheDeadClipReachesTheNewOneInItsMemory) {
    const Hold holds[] = {
        {"a delay", [](Scene& t, int& fired) { t.w.rt().setTimeout(t.old, 300, [&fired] { ++fired; }); }},
        {"an interval", [](Scene& t, int& fired) { t.w.rt().setInterval(t.old, 100, [&fired] { ++fired; }); }},
        {"a tween with its callback",
         [](Scene& t, int& fired) {
             t.w.rt().tween(*t.old, {.seconds = 0.5, .to = {{eng::Prop::X, 50}}, .onComplete = [&fired] { ++fired; }, .caller = t.old});
         }},
        {"a frame handler", [](Scene& t, int&) { t.w.rt().addFrameHandler(t.old, &Owner::tick); }},
        {"an activation handler", [](Scene& t, int&) { t.w.rt().onApp(eng::AppEventKind::Activate, t.old, &Owner::activate); }},
        {"a press handler on another clip", [](Scene& t, int&) { t.pad->on(eng::PointerKind::Press, t.old, &Owner::pressed); }},
    };
    for (const Hold& h : holds) {
        SCOPED_TRACE(h.what);
        int fired = 0;
        Scene s;
        h.hold(s, fired);
        eng::Ref<Owner> ref(s.old);
        s.recycle();
        if (HasFatalFailure()) return;
        s.play();
        EXPECT_EQ(fired, 0);
        EXPECT_EQ(s.fresh->calls, 0);
        EXPECT_EQ(s.fresh->x, 0);
        EXPECT_EQ(ref.get(), nullptr);
        EXPECT_EQ(eng::Ref<Owner>(s.fresh).get(), s.fresh);
    }
}

namespace {
struct Rewire {
    const char* what;
    std::function<void(Scene&, Owner& o)> wire;
    int calls;  // of the new clip's handler after the tick that made it and a while of play
};
}  // namespace

TEST(Recycling, ANewClipInTheDeadOnesMemoryCanWireWhatTheDeadOneHad) {
    const Rewire rewires[] = {
        // The tick that made it, the ten of play, the activation's, the press's and the release's.
        {"a frame handler", [](Scene& t, Owner& o) { t.w.rt().addFrameHandler(&o, &Owner::tick); }, 14},
        {"an activation handler", [](Scene& t, Owner& o) { t.w.rt().onApp(eng::AppEventKind::Activate, &o, &Owner::activate); }, 1},
        {"a press handler on another clip", [](Scene& t, Owner& o) { t.pad->on(eng::PointerKind::Press, &o, &Owner::pressed); }, 1},
    };
    for (const Rewire& r : rewires) {
        SCOPED_TRACE(r.what);
        Scene s;
        r.wire(s, *s.old);
        s.wireFresh = [&r](Scene& t) { r.wire(t, *t.fresh); };
        s.recycle();
        if (HasFatalFailure()) return;
        s.play();
        EXPECT_EQ(s.fresh->calls, r.calls);
    }
}

TEST(RecyclingPastTheRuntime, HoldsOnClipsMayOutliveTheirRuntime) {
    eng::Ref<eng::Clip> ref;
    eng::Life life;
    {
        World w;
        w.load(stageJson("main", R"("main": {}, "pad": {})"));
        w.start();
        eng::Clip* main = w.host->mainClip();
        eng::Clip* kept = main->addChild(w.rt().create("pad"));
        ref = kept;
        life = kept->life();
        // Spare memory in the pool as it closes.
        main->removeChild(main->addChild(w.rt().create("pad")));
        w.host->tick();
        ASSERT_TRUE(ref);
    }
    EXPECT_FALSE(ref);
    EXPECT_FALSE(life->alive);
    ref.reset();
    life.reset();  // the last hold lets go of memory from a pool whose runtime is gone
}
