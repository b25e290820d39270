#include <gtest/gtest.h>

#include <algorithm>

#include "fixture.hpp"

using namespace enginetest;

namespace {

// Records every event it is handed as "kind:currentTarget<-target".
class Listener : public eng::Clip {
public:
    Listener(eng::Runtime& rt, const eng::Symbol& s) : Clip(rt, &s) {}
    std::vector<std::string> events;
    void note(eng::PointerEvent& e) {
        static const char* kinds[] = {"press", "release", "click", "over", "out"};
        events.push_back(std::string(kinds[static_cast<int>(e.kind)]) + ":" + e.currentTarget->name() + "<-" +
                         (e.target ? e.target->name() : "none"));
    }
    void wireAll(eng::Clip* c) {
        for (auto k : {eng::PointerKind::Press, eng::PointerKind::Release, eng::PointerKind::Click,
                       eng::PointerKind::RollOver, eng::PointerKind::RollOut})
            c->on(k, this, &Listener::note);
    }
};

// A 100x100 stage: "back" covers it; "button" (10..40 square) holds "label" (a text) and "icon";
// "cover" (60..90) has no handler; "hidden" and "flat" sit at 60..90 too, below the cover.
const char* kScene = R"(
    "main": {"class": "listener", "children": [
        {"name": "back", "symbol": "square100"},
        {"name": "hidden", "symbol": "square30", "x": 60, "y": 10, "visible": false},
        {"name": "button", "symbol": "button", "x": 10, "y": 10},
        {"name": "ghost", "symbol": "square30", "x": 10, "y": 60, "alpha": 0},
        {"name": "flat", "symbol": "square30", "x": 60, "y": 60, "scaleX": 0},
        {"name": "cover", "symbol": "square30", "x": 60, "y": 60}]},
    "square100": {"graphics": [{"rect": [0, 0, 100, 100], "fill": "#222"}]},
    "square30": {"graphics": [{"rect": [0, 0, 30, 30], "fill": "#888"}]},
    "button": {"graphics": [{"rect": [0, 0, 30, 30], "fill": "#f00"}],
               "children": [{"name": "icon", "symbol": "square10", "x": 5, "y": 5},
                            {"name": "label", "text": {"value": "ok", "width": 30, "height": 30}}]},
    "square10": {"graphics": [{"rect": [0, 0, 10, 10], "fill": "#0f0"}]}
)";

struct Input : ::testing::Test {
    World w;
    Listener* main = nullptr;
    void SetUp() override {
        w.reg.add<Listener>("listener");
        w.load(stageJson("main", kScene));
        w.start();
        main = static_cast<Listener*>(w.host->mainClip());
        main->setName("main");
        w.host->tick();
    }
    eng::Clip* at(const char* path) { return main->find(path); }
};

}  // namespace

TEST_F(Input, HitTestFindsTheTopmostVisibleCoveredClip) {
    struct Case {
        eng::Point p;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {{12, 12}, "button"},  // the button's own graphic (the text takes no presses)
        {{20, 20}, "icon"},    // the icon lies above the button's graphic
        {{70, 70}, "cover"},   // cover is on top; the flattened clip beneath takes nothing anyway
        {{70, 20}, "back"},    // the hidden clip takes no presses
        {{20, 70}, "ghost"},   // alpha 0 still takes presses
        {{-5, 50}, nullptr},   // off the stage
    };
    for (const Case& c : cases) {
        eng::Clip* hit = w.rt().hitTest(c.p);
        if (!c.expected) {
            EXPECT_EQ(hit, nullptr);
            continue;
        }
        ASSERT_NE(hit, nullptr) << c.expected;
        EXPECT_EQ(hit->name(), c.expected) << c.p.x << "," << c.p.y;
    }
}

TEST_F(Input, APressBubblesFromTheTargetAndAClipWithoutHandlersBlocksWhatIsBeneath) {
    main->wireAll(at("button"));
    main->wireAll(at("back"));
    w.host->pressAt({20, 20});
    w.host->releaseAt({20, 20});
    w.host->pressAt({70, 70});  // on the cover: nothing of ours hears it
    w.host->releaseAt({70, 70});
    EXPECT_EQ(main->events, (std::vector<std::string>{
                                "over:button<-button", "press:button<-icon", "release:button<-icon", "click:button<-icon",
                                "out:button<-button"}));
}

TEST_F(Input, WiringTwiceAddsNothingAndRemovingUnwiredDoesNothing) {
    eng::Clip* b = at("button");
    b->on(eng::PointerKind::Press, main, &Listener::note);
    b->on(eng::PointerKind::Press, main, &Listener::note);
    b->off(eng::PointerKind::Click, main, &Listener::note);
    w.host->press("button");
    EXPECT_EQ(main->events.size(), 1u);
    b->off(eng::PointerKind::Press, main, &Listener::note);
    w.host->press("button");
    EXPECT_EQ(main->events.size(), 1u);
}

TEST_F(Input, AReleaseAnywhereReachesTheStageAndAHandlerWiredDuringThePressHearsIt) {
    struct Kisser : eng::Clip {
        using Clip::Clip;
        int releases = 0;
        void kiss(eng::PointerEvent&) { runtime().stage().on(eng::PointerKind::Release, this, &Kisser::stopKiss); }
        void stopKiss(eng::PointerEvent& e) {
            ++releases;
            EXPECT_EQ(e.currentTarget, &runtime().stage());
        }
    };
    Kisser* k = static_cast<Kisser*>(main->addChild(eng::ClipPtr(new Kisser(w.rt(), w.lib->symbol("square10")))));
    k->on(eng::PointerKind::Press, k, &Kisser::kiss);
    w.host->press(*k);
    w.host->releaseAt({-50, -50});  // off every clip
    EXPECT_EQ(k->releases, 1);
}

TEST_F(Input, AClickNeedsPressAndReleaseOnTheSameClip) {
    // Every clip that a press or a release of these lands on hears all kinds, and so does the main
    // clip and the stage above them, which every click would bubble to: no click reaches anyone.
    for (const char* path : {"back", "button", "button.icon", "ghost"}) main->wireAll(at(path));
    main->wireAll(main);
    main->wireAll(&w.rt().stage());
    struct Case {
        const char* what;
        eng::Point press, release;
    } cases[] = {
        {"from the icon to the back", {20, 20}, {90, 5}},
        {"from the back to the icon", {90, 5}, {20, 20}},
        {"from the icon to the button around it", {20, 20}, {12, 12}},
        {"from the button to the icon inside it", {12, 12}, {20, 20}},
        {"from the ghost to the button", {20, 70}, {12, 12}},
        {"from the icon to off the stage", {20, 20}, {-5, 50}},
    };
    for (const Case& c : cases) {
        main->events.clear();
        w.host->pressAt(c.press);
        w.host->releaseAt(c.release);
        for (const std::string& e : main->events) EXPECT_NE(e.rfind("click:", 0), 0u) << c.what << ": " << e;
        EXPECT_NE(std::find_if(main->events.begin(), main->events.end(), [](const std::string& e) { return e.rfind("release:", 0) == 0; }),
                  main->events.end())
            << c.what << ": the release was heard";
    }
}

TEST_F(Input, AReleaseGoesToTheClipUnderTheFingerNotToThePressedOne) {
    for (const char* path : {"back", "button", "button.icon"}) main->wireAll(at(path));
    w.host->pressAt({20, 20});  // on the icon
    main->events.clear();
    w.host->releaseAt({90, 5});  // lifted over the back
    std::vector<std::string> releases;
    for (const std::string& e : main->events)
        if (e.rfind("release:", 0) == 0) releases.push_back(e);
    EXPECT_EQ(releases, (std::vector<std::string>{"release:back<-back"})) << "the release went to the clip pressed";
}

TEST_F(Input, AReleaseWithoutItsOwnPressClicksNothing) {
    main->wireAll(at("button"));
    auto clicks = [&] { return std::count(main->events.begin(), main->events.end(), "click:button<-icon"); };
    w.host->pressAt({20, 20});
    w.host->releaseAt({20, 20});
    ASSERT_EQ(clicks(), 1) << "a tap on the icon clicks the button";
    w.host->releaseAt({20, 20});  // a lone release where the tap was
    EXPECT_EQ(clicks(), 1) << "a second release after a tap clicked again";
    // A press whose release went elsewhere is spent too.
    w.host->pressAt({20, 20});
    w.host->releaseAt({90, 5});
    w.host->releaseAt({20, 20});
    EXPECT_EQ(clicks(), 1) << "a release after the press's own release clicked";
}

TEST_F(Input, RollOverAndOutFollowThePointerWithoutBubbling) {
    main->wireAll(at("button"));
    main->wireAll(at("button.icon"));
    w.host->moveTo({12, 12});  // on the button
    w.host->moveTo({20, 20});  // into its icon: the button is still under the pointer
    w.host->moveTo({90, 90});  // away from both
    EXPECT_EQ(main->events, (std::vector<std::string>{"over:button<-button", "over:icon<-icon", "out:icon<-icon",
                                                      "out:button<-button"}));
}

TEST_F(Input, TheBackKeyExitsUnlessAHandlerPreventsIt) {
    struct Keys : eng::Clip {
        using Clip::Clip;
        bool prevent = false;
        int seen = 0;
        void key(eng::KeyEvent& e) {
            ++seen;
            if (prevent) e.preventDefault();
        }
    };
    Keys* k = static_cast<Keys*>(main->addChild(eng::ClipPtr(new Keys(w.rt(), nullptr))));
    w.rt().onKey(k, &Keys::key);
    w.host->backKey();
    EXPECT_EQ(w.host->app.exits, 1);
    k->prevent = true;
    w.host->backKey();
    EXPECT_EQ(w.host->app.exits, 1);
    EXPECT_EQ(k->seen, 2);
    main->removeChild(k);  // destroyed: its key handler goes with it
    w.host->backKey();
    EXPECT_EQ(w.host->app.exits, 2);
}

TEST_F(Input, AHandlerMayHandTheEventOnToAnotherClip) {
    // The button's first handler hands the press to the label, whose (more) handlers run at once;
    // the button's next handler still runs, and the press still bubbles on.
    struct Relay : eng::Clip {
        using Clip::Clip;
        eng::Clip* to = nullptr;
        int seen = 0;
        void relay(eng::PointerEvent& e) {
            eng::PointerEvent handed{e.kind, e.stagePoint, e.target, to};
            to->dispatch(handed);
        }
        void count(eng::PointerEvent&) { ++seen; }
        void countToo(eng::PointerEvent&) { ++seen; }
    };
    Relay* r = static_cast<Relay*>(main->addChild(eng::ClipPtr(new Relay(w.rt(), nullptr))));
    eng::Clip* button = at("button");
    r->to = at("button.label");
    button->on(eng::PointerKind::Press, r, &Relay::relay);
    button->on(eng::PointerKind::Press, main, &Listener::note);
    r->to->on(eng::PointerKind::Press, main, &Listener::note);
    r->to->on(eng::PointerKind::Press, r, &Relay::count);
    r->to->on(eng::PointerKind::Press, r, &Relay::countToo);
    main->on(eng::PointerKind::Press, main, &Listener::note);
    w.host->pressAt({12, 12});  // on the button, off its icon
    EXPECT_EQ(main->events, (std::vector<std::string>{"press:label<-button", "press:button<-button", "press:main<-button"}));
    EXPECT_EQ(r->seen, 2);
}
