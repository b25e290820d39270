#include <gtest/gtest.h>

#include "fixture.hpp"

using namespace enginetest;

namespace {

std::vector<std::string>& order() {
    static std::vector<std::string> o;
    return o;
}

class Ordered : public eng::Clip {
public:
    Ordered(eng::Runtime& rt, const eng::Symbol& s) : Clip(rt, &s) {
        addFrameScript(2, [] { order().push_back("playhead"); });
    }
    void onFrame() { order().push_back("frame handler"); }
    void onPress(eng::PointerEvent&) { order().push_back("input"); }
};

}  // namespace

TEST(Tick, RunsInputThenTimersThenTweensAndFrameHandlersThenPlayheads) {
    World w;
    w.reg.add<Ordered>("ordered");
    w.load(stageJson("main", R"("main": {"class": "ordered", "frames": 2,
        "graphics": [{"rect": [0, 0, 100, 100], "fill": "#000"}]})"));
    w.start();
    auto* m = static_cast<Ordered*>(w.host->mainClip());
    w.host->tick();  // first frame shown; the playhead moves from the next tick on
    order().clear();
    m->on(eng::PointerKind::Press, m, &Ordered::onPress);
    w.rt().addFrameHandler(m, &Ordered::onFrame);
    w.rt().setTimeout(m, 0, [] { order().push_back("timer"); });
    // The tween is stepped before the frame handlers run: the handler sees its end value.
    w.rt().tween(*m, {.seconds = 0, .to = {{eng::Prop::X, 5}}});
    w.rt().addFrameHandler(m, &Ordered::onFrame);  // wired twice: runs once
    m->addFrameScript(2, [m] { order().push_back(m->x == 5 ? "playhead after tween" : "playhead before tween"); });
    w.rt().queuePointerDown({50, 50});
    w.host->tick();
    EXPECT_EQ(order(), (std::vector<std::string>{"input", "timer", "frame handler", "playhead after tween"}));
}

TEST(Tick, TheVirtualClockMovesExactlyOneFramePerTick) {
    World w;
    w.load(R"({"stage": {"fps": 30, "root": "m"}, "symbols": {"m": {}}})");
    w.start();
    w.host->tick(30);
    EXPECT_DOUBLE_EQ(w.host->now(), 1000.0);
    w.host->advance(1000);
    EXPECT_DOUBLE_EQ(w.host->now(), 2000.0);
    EXPECT_EQ(w.rt().tickCount(), 60u);
}

namespace {

// Frame handlers and timers that change the lists they are run from, while the run goes on.
class Busy : public eng::Clip {
public:
    Busy(eng::Runtime& rt, std::vector<std::string>& log) : Clip(rt, nullptr), log_(log) {}
    Busy* peer = nullptr;   // another clip whose handlers this one changes
    Busy* victim = nullptr; // a clip this one destroys
    bool reenter = false;   // run the tick again from inside the first handler, once

    void first() {
        log_.push_back("first");
        if (reenter) {
            // The inner tick's list is longer than the outer's snapshot.
            reenter = false;
            runtime().addFrameHandler(this, &Busy::late);
            runtime().tick();
            log_.push_back("back");
        }
        if (peer) {
            runtime().addFrameHandler(peer, &Busy::late);
            runtime().removeFrameHandler(peer, &Busy::removed);
        }
        if (victim) victim->parent()->removeChild(victim);
    }
    void removed() { log_.push_back("removed"); }
    void doomed() { log_.push_back("doomed"); }
    void kept() { log_.push_back("kept"); }
    void late() { log_.push_back("late"); }

private:
    std::vector<std::string>& log_;
};

struct Handlers : ::testing::Test {
    World w;
    std::vector<std::string> log;
    Busy* a = nullptr;
    Busy* b = nullptr;
    Busy* c = nullptr;
    void SetUp() override {
        w.load(R"({"stage": {"fps": 10, "root": "m"}, "symbols": {"m": {}}})");
        w.start();
        for (Busy** p : {&a, &b, &c}) *p = static_cast<Busy*>(w.host->mainClip()->addChild(eng::ClipPtr(new Busy(w.rt(), log))));
        w.host->tick();
    }
};

}  // namespace

TEST_F(Handlers, AFrameHandlerMayWireRemoveAndDestroyWhileTheRunGoesOn) {
    a->peer = b;
    a->victim = c;
    w.rt().addFrameHandler(a, &Busy::first);
    w.rt().addFrameHandler(b, &Busy::removed);
    w.rt().addFrameHandler(c, &Busy::doomed);
    w.rt().addFrameHandler(b, &Busy::kept);
    w.host->tick();
    // Wired during the run: from the next tick on. Removed or destroyed during it: never.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "kept"}));
    log.clear();
    a->peer = nullptr;
    a->victim = nullptr;
    w.host->tick(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "kept", "late", "first", "kept", "late"}));
}

TEST_F(Handlers, ATickRunFromInsideAHandlerLeavesTheOuterTickWhole) {
    a->reenter = true;
    w.rt().addFrameHandler(a, &Busy::first);
    w.rt().addFrameHandler(b, &Busy::kept);
    w.host->tick();
    // The inner tick runs the whole list; the outer run then goes on with its own snapshot.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "first", "kept", "late", "back", "kept"}));
}

TEST_F(Handlers, ATimerThatRunsTheTickAgainRunsNoBeatTwice) {
    // Three timers due at the same moment; the first one's callback runs the tick again, which
    // runs the other two. The outer run must not run them a second time.
    bool again = true;
    w.rt().setInterval(a, 100, [&] {
        log.push_back("ticker");
        if (again) {
            again = false;
            w.rt().tick();
        }
    });
    w.rt().setInterval(b, 100, [&] { log.push_back("interval"); });
    w.rt().setTimeout(c, 100, [&] { log.push_back("delay"); });
    w.host->tick();
    EXPECT_EQ(log, (std::vector<std::string>{"ticker", "interval", "delay"}));
}

TEST(Tick, ATickRunFromInsideAFrameScriptFreesNothingTheOuterTickStillHolds) {
    // The outer tick's playheads still have the destroyed clip to visit after the inner tick has
    // ended; a clip made then must not be taken for it.
    World w;
    w.load(stageJson("main", R"("main": {}, "two": {"frames": 2})"));
    w.start();
    eng::Clip* main = w.host->mainClip();
    eng::Clip* a = main->addChild(w.rt().create("two"));
    eng::Clip* b = main->addChild(w.rt().create("two"));
    w.host->tick();  // first frames shown
    eng::Clip* fresh = nullptr;
    int bScripts = 0, freshFirstFrames = 0;
    b->addFrameScript(2, [&] { ++bScripts; });
    a->addFrameScript(2, [&] {
        main->removeChild(b);
        w.rt().tick();
        fresh = main->addChild(w.rt().create("two"));
        fresh->addFrameScript(1, [&] { ++freshFirstFrames; });
    });
    w.host->tick();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(bScripts, 0);
    EXPECT_EQ(freshFirstFrames, 0);  // made by code: its first frame shows in the next tick
    w.host->tick();
    EXPECT_EQ(freshFirstFrames, 1);
}
