/*
 * Moves a clip's playhead through a small layout and checks what follows: which child instances
 * exist, which frames' scripts run and in what order, and where tweened children stand. The
 * fixture loads the layout, starts it and stops the root clip, so the tests decide when the root
 * moves, by a goto or by play and a tick. Scripts report to one shared log, which a test clears
 * just before the step it measures. A goto does its work before it returns, while a clip made by
 * code waits for a tick.
 */
#include <gtest/gtest.h>

#include <functional>

#include "fixture.hpp"
#include "logged_clip.hpp"

using namespace enginetest;

namespace {

// main: 5 frames; "kid" lives on frames 2-3, "other" on 5; "anim" moves from x 0 to 40 over 1-5.
const char* kTimeline = R"(
    "main": {"class": "logged", "frames": 5, "labels": {"two": 2, "five": 5},
             "children": [{"name": "kid", "symbol": "kid", "frames": [2, 3]},
                          {"name": "other", "symbol": "kid", "frames": 5},
                          {"name": "anim", "symbol": "dot", "keys": [{"frame": 1, "x": 0, "alpha": 1}, {"frame": 5, "x": 40, "alpha": 0}]}]},
    "kid": {"class": "logged", "frames": 2, "children": [{"name": "grandkid", "symbol": "dot2"}]},
    "dot2": {"class": "logged", "graphics": [{"rect": [0, 0, 1, 1], "fill": "#000"}]},
    "dot": {"graphics": [{"rect": [0, 0, 1, 1], "fill": "#000"}]},
    "looper": {"class": "logged", "frames": 3},
    "stopper": {"frames": 3, "stops": [2]}
)";

// The root is stopped before the first tick. Ticks can then show first frames and advance other
// clips while the root stays on frame 1.
struct Timeline : ::testing::Test {
    World w;
    eng::Clip* main = nullptr;
    void SetUp() override {
        // The log is a static that outlives each test, so lines left by an earlier one would show
        // up here.
        scriptLog().clear();
        w.reg.add<Logged>("logged");
        w.load(stageJson("main", kTimeline));
        w.start();
        main = w.host->mainClip();
        main->stop();
    }
};

}  // namespace

TEST_F(Timeline, SpansKeepTheirInstanceAndRebuildAFreshOneOnReentry) {
    main->gotoAndStop(2);
    eng::Clip* kid = main->getChildByName("kid");
    ASSERT_NE(kid, nullptr);
    kid->x = 33;
    // Holding the life record lets the test ask whether the clip is gone without touching the clip
    // itself.
    auto life = kid->life();
    main->gotoAndStop(3);
    EXPECT_EQ(main->getChildByName("kid"), kid);  // same instance within the span
    EXPECT_EQ(kid->x, 33);
    main->gotoAndStop(4);
    EXPECT_EQ(main->getChildByName("kid"), nullptr);
    EXPECT_FALSE(life->alive);
    main->gotoAndStop(2);
    eng::Clip* fresh = main->getChildByName("kid");
    ASSERT_NE(fresh, nullptr);
    // Compares life records, not clip addresses: a new clip may be made in the memory of the
    // destroyed one.
    EXPECT_TRUE(fresh->life() != life);
    EXPECT_EQ(fresh->x, 0);
}

TEST_F(Timeline, AGotoRunsTheTargetScriptThenTheNewChildrenFirstFramesParentsFirst) {
    w.host->tick();  // main's first frame
    scriptLog().clear();
    main->gotoAndStop("two");
    // The clip named anim also sits on frame 2, but its symbol has no logging class, so it adds no
    // line.
    EXPECT_EQ(scriptLog(), (std::vector<std::string>{"main:2", "kid:1", "grandkid:1"}));
    scriptLog().clear();
    main->gotoAndStop(2);  // already there: nothing runs
    EXPECT_TRUE(scriptLog().empty());
    main->gotoAndStop(99);  // clamps to the last frame
    EXPECT_EQ(main->currentFrame(), 5);
    EXPECT_EQ(main->currentLabel(), "five");
}

TEST_F(Timeline, NestedGotosInsideAScriptRunInOrder) {
    w.host->tick();
    // This takes the place of the script that Logged put on frame 2, so it has to log the line
    // itself.
    main->addFrameScript(2, [this] {
        scriptLog().push_back("main:2");
        // The inner goto runs to its end here, frame 5's script and its new children's first
        // frames included, so "after" is logged last.
        main->gotoAndStop(5);
        scriptLog().push_back("after");
    });
    scriptLog().clear();
    main->gotoAndStop(2);
    EXPECT_EQ(main->currentFrame(), 5);
    EXPECT_EQ(main->getChildByName("kid"), nullptr);
    // The frame-2 children were destroyed by the nested move before their first frame could run.
    EXPECT_EQ(scriptLog(), (std::vector<std::string>{"main:2", "main:5", "other:1", "grandkid:1", "after"}));
}

TEST_F(Timeline, AClipMadeByCodeRunsItsFirstFrameInTheNextFramePhase) {
    w.host->tick();
    scriptLog().clear();
    eng::ClipPtr made = w.rt().create("looper");
    ASSERT_NE(made, nullptr);
    // Logged reads the name when a script runs, not when the clip is built, so a name given now
    // still appears in the log.
    made->setName("made");
    EXPECT_TRUE(scriptLog().empty());  // not in the constructor
    eng::Clip* c = main->addChild(std::move(made));
    EXPECT_TRUE(scriptLog().empty());  // nor when added
    w.host->tick();
    EXPECT_EQ(scriptLog(), (std::vector<std::string>{"made:1"}));
    EXPECT_EQ(c->currentFrame(), 1);  // the first phase shows frame 1, the next ones play on
    w.host->tick(3);
    EXPECT_EQ(scriptLog(), (std::vector<std::string>{"made:1", "made:2", "made:3", "made:1"}));
}

TEST_F(Timeline, PlaybackWrapsAndStopsWhereTheLayoutStopsIt) {
    eng::Clip* s = main->addChild(w.rt().create("stopper"));
    w.host->tick();  // first frame
    EXPECT_TRUE(s->isPlaying());
    w.host->tick();
    EXPECT_EQ(s->currentFrame(), 2);
    EXPECT_FALSE(s->isPlaying());
    // Playing on from the stop at frame 2, the two ticks go to 3 and then past the end to 1.
    s->play();
    w.host->tick(2);
    EXPECT_EQ(s->currentFrame(), 1);  // wrapped
}

TEST_F(Timeline, KeyframesMoveAChildLinearly) {
    eng::Clip* anim = main->getChildByName("anim");
    ASSERT_NE(anim, nullptr);
    // x grows by 40 over four steps, 10 a frame, so frame 4 gives 30. The last move goes
    // backwards, from 5 to 3, to show that the value depends on the frame and not on the way
    // there.
    const std::vector<std::pair<int, double>> xs = {{1, 0}, {2, 10}, {4, 30}, {5, 40}, {3, 20}};
    for (auto [frame, x] : xs) {
        main->gotoAndStop(frame);
        EXPECT_DOUBLE_EQ(anim->x, x) << "frame " << frame;
    }
    // Frame 3 is halfway between the keys, so alpha is halfway from 1 to 0.
    EXPECT_DOUBLE_EQ(anim->alpha, 0.5);
}

TEST_F(Timeline, MissingLabelsAndChildrenAreHarmless) {
    main->gotoAndStop(std::string("nowhere"));
    EXPECT_EQ(main->currentFrame(), 1);
    EXPECT_EQ(main->getChildByName("nobody"), nullptr);
    // The path breaks at its second part: anim exists but has no child of that name.
    EXPECT_EQ(main->find("anim.nobody.deeper"), nullptr);
    EXPECT_EQ(w.rt().create("no-such-symbol"), nullptr);
    EXPECT_EQ(main->removeChild(nullptr), nullptr);
}

TEST_F(Timeline, AClipPlaysOnlyWhileItsTreeHangsFromTheStage) {
    w.host->tick();
    scriptLog().clear();
    eng::ClipPtr holder = w.rt().create("dot2");  // one frame, with a script
    // The raw pointer still names the clip after its owning pointer has been moved into a parent.
    eng::Clip* h = holder.get();
    eng::Clip* loop = h->addChild(w.rt().create("looper"));
    loop->setName("loop");
    EXPECT_FALSE(loop->onStage());
    w.host->tick();  // off the stage: nothing runs
    main->addChild(std::move(holder));
    EXPECT_TRUE(loop->onStage());
    w.host->tick(2);
    // Taking the returned pointer keeps the subtree alive off the stage. The loop clip waits on
    // frame 2 and goes on to 3 once it is back, without showing its first frame again.
    holder = main->removeChild(h);
    EXPECT_FALSE(loop->onStage());
    w.host->tick();
    // Back on the stage one level deeper, under a clip that plays.
    eng::Clip* other = main->addChild(w.rt().create("looper"));
    other->setName("other");
    other->addChild(std::move(holder));
    EXPECT_TRUE(loop->onStage());
    w.host->tick();
    // Taken off the stage by a script that runs before it in the same tick: it does not move.
    other->addFrameScript(2, [&] {
        scriptLog().push_back("other takes it off");
        // Captured by reference, holder owns the subtree once more, so loop can still be examined
        // after the tick. Had it moved, it would have wrapped from 3 to 1.
        holder = other->removeChild(h);
    });
    w.host->tick();
    EXPECT_EQ(scriptLog(), (std::vector<std::string>{"dot2:1", "loop:1", "loop:2", "other:1", "loop:3", "other takes it off"}));
    EXPECT_FALSE(loop->onStage());
    EXPECT_EQ(loop->currentFrame(), 3);
}

// A goto to the frame on show runs no script and builds nothing, but still sets the clip playing
// or stopped, as asked.
TEST_F(Timeline, AGotoToTheFrameShownStillPlaysOrStopsTheClip) {
    w.host->tick();  // main's first frame
    // Each case puts main on a frame, playing or stopped, then calls a goto that ends on that same
    // frame. With 99 the target clamps to 5, the frame on show, so nothing is rebuilt, yet the
    // next tick wraps to 1.
    struct Case {
        const char* what;
        int at;
        bool playing;
        std::function<void(eng::Clip&)> go;
        bool plays;
        int nextFrame;  // after one more tick
    };
    const Case cases[] = {
        {"play by number, stopped", 2, false, [](eng::Clip& c) { c.gotoAndPlay(2); }, true, 3},
        {"play by label, stopped", 2, false, [](eng::Clip& c) { c.gotoAndPlay("two"); }, true, 3},
        {"play past the end, stopped on the last frame", 5, false, [](eng::Clip& c) { c.gotoAndPlay(99); }, true, 1},
        {"play by number, playing", 2, true, [](eng::Clip& c) { c.gotoAndPlay(2); }, true, 3},
        {"stop by number, playing", 2, true, [](eng::Clip& c) { c.gotoAndStop(2); }, false, 2},
        {"stop by label, playing", 5, true, [](eng::Clip& c) { c.gotoAndStop("five"); }, false, 5},
        {"stop by number, stopped", 2, false, [](eng::Clip& c) { c.gotoAndStop(2); }, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        main->gotoAndStop(c.at);
        if (c.playing) main->play();
        eng::Clip* kid = main->getChildByName(c.at == 2 ? "kid" : "other");
        ASSERT_NE(kid, nullptr);
        scriptLog().clear();
        c.go(*main);
        // The message is built only if the check fails, so front() is not called on an empty log.
        EXPECT_TRUE(scriptLog().empty()) << "a script ran: " << scriptLog().front();
        EXPECT_EQ(main->currentFrame(), c.at);
        EXPECT_EQ(main->getChildByName(kid->name()), kid) << "the frame's children were built again";
        EXPECT_EQ(main->isPlaying(), c.plays);
        // One tick shows that the state took effect: a playing clip leaves the frame, a stopped
        // one stays.
        w.host->tick();
        EXPECT_EQ(main->currentFrame(), c.nextFrame);
        main->stop();
    }
}
