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
