#pragma once
// The clip runtime: the stage, the clock, timers, tweens, frame ticks and input, on one thread.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "block_pool.hpp"
#include "clip.hpp"
#include "events.hpp"
#include "handler.hpp"
#include "library.hpp"
#include "registry.hpp"
#include "services.hpp"
#include "spare.hpp"
#include "text_field.hpp"
#include "timers.hpp"
#include "tweens.hpp"

namespace eng {

class Runtime {
public:
    Runtime(const Library& library, const Registry& registry, Services services);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    const Library& library() const { return library_; }
    const Registry& registry() const { return registry_; }
    Services& services() { return services_; }

    // The container above the main clip; receives every release.
    Clip& stage() { return *stage_; }
    Clip* mainClip() const { return stage_->children().empty() ? nullptr : stage_->children().front().get(); }
    // Builds the library's root symbol and puts it on the stage. Its first frame runs in the next tick.
    Clip* showRoot();

    // A fresh clip of the named symbol, built by its class when it has one; null (and a log
    // line) when the library has no such symbol.
    ClipPtr create(const std::string& symbol);
    ClipPtr createEmpty();
    ClipPtr createText(TextStyle style);

    // The clock, in milliseconds. Hosts move it; it never goes back.
    double now() const { return now_; }
    void setNow(double ms);
    double frameMs() const { return 1000.0 / library_.stage().fps; }
    unsigned long long tickCount() const { return ticks_; }

    // Timers belong to `owner` (null: to nobody) and never run after it is destroyed.
    int setInterval(const Clip* owner, double ms, std::function<void()> fn);
    int setTimeout(const Clip* owner, double ms, std::function<void()> fn);
    void clearInterval(int id) { timers_.clear(id); }
    void clearTimeout(int id) { timers_.clear(id); }
    bool timerActive(int id) const { return timers_.active(id); }
    const TimerQueue& timers() const { return timers_; }

    void tween(Clip& target, TweenSpec spec) { tweens_.start(target, std::move(spec), now_); }
    const TweenEngine& tweens() const { return tweens_; }

    // Frame-tick handlers run once per tick, after the tween step.
    template <class T>
    void addFrameHandler(T* obj, void (T::*fn)()) { addHandler(frameHandlers_, bindHandler(obj, fn)); }
    template <class T>
    void removeFrameHandler(T* obj, void (T::*fn)()) { removeHandler(frameHandlers_, makeHandlerId(obj, fn)); }
    template <class T>
    bool hasFrameHandler(T* obj, void (T::*fn)()) const { return hasHandler(frameHandlers_, makeHandlerId(obj, fn)); }

    // Application events and keys.
    template <class T>
    void onApp(AppEventKind k, T* obj, void (T::*fn)()) { addHandler(appList(k), bindHandler(obj, fn)); }
    template <class T>
    void offApp(AppEventKind k, T* obj, void (T::*fn)()) { removeHandler(appList(k), makeHandlerId(obj, fn)); }
    template <class T>
    void onKey(T* obj, void (T::*fn)(KeyEvent&)) { addHandler(keyHandlers_, bindHandler(obj, fn)); }
    template <class T>
    void offKey(T* obj, void (T::*fn)(KeyEvent&)) { removeHandler(keyHandlers_, makeHandlerId(obj, fn)); }

    // Input from the host, handled at the start of the next tick, in order.
    void queuePointerMove(Point p) { input_.push_back({InputKind::Move, p, {}, {}}); }
    void queuePointerDown(Point p) { input_.push_back({InputKind::Down, p, {}, {}}); }
    void queuePointerUp(Point p) { input_.push_back({InputKind::Up, p, {}, {}}); }
    void queueKey(Key k) { input_.push_back({InputKind::KeyDown, {}, k, {}}); }
    void queueApp(AppEventKind a) { input_.push_back({InputKind::App, {}, {}, a}); }
    bool inputPending() const { return !input_.empty(); }

    // The topmost clip under a stage point that takes presses, or null.
    Clip* hitTest(Point p) const;
    // The clip under the pointer, as last seen.
    Clip* hovered() const;

    // One frame tick: input, due timers, frame handlers (tweens first), playheads.
    void tick();

private:
    friend class Clip;
    friend struct ClipDeleter;

    enum class InputKind { Move, Down, Up, KeyDown, App };
    struct Input {
        InputKind kind;
        Point point;
        Key key;
        AppEventKind app;
    };

    // A dead entry does not count: a new clip in a dead one's memory has the same identity.
    template <class A>
    static void addHandler(std::vector<Handler<A>>& list, Handler<A> h) {
        std::erase_if(list, [&](const Handler<A>& e) { return e.id == h.id && !e.callable(); });
        for (auto& e : list)
            if (e.id == h.id) return;
        list.push_back(std::move(h));
    }
    template <class A>
    static void removeHandler(std::vector<Handler<A>>& list, const HandlerId& id) {
        std::erase_if(list, [&](const Handler<A>& e) { return e.id == id; });
    }
    template <class A>
    static bool hasHandler(const std::vector<Handler<A>>& list, const HandlerId& id) {
        for (auto& e : list)
            if (e.id == id && e.callable()) return true;
        return false;
    }
    // Runs each handler of a snapshot that is still wired and whose object is alive. The
    // snapshot's buffer is kept in `spare` between runs.
    template <class A>
    static void runHandlers(std::vector<Handler<A>>& list, std::vector<Handler<A>>& spare, A& arg) {
        std::erase_if(list, [](const Handler<A>& h) { return !h.callable(); });
        if (list.empty()) return;
        std::vector<Handler<A>> snapshot = takeSpare(spare);
        snapshot.assign(list.begin(), list.end());
        for (const Handler<A>& h : snapshot) {
            if (!h.callable() || !hasHandler(list, h.id)) continue;
            h.call(arg);
        }
        giveBack(spare, snapshot);  // cleared: it lets go of the lives it holds
    }
    std::vector<Handler<NoArg>>& appList(AppEventKind k) {
        return k == AppEventKind::Activate ? activateHandlers_ : deactivateHandlers_;
    }

    void handleInput(const Input& in);
    void pointerMoved(Point p);
    void pointerDown(Point p);
    void pointerUp(Point p);
    void bubble(PointerKind kind, Clip* target, Point p);
    void frameScripts();
    // Appends the clips under `c` that may have something to do this tick, parents before children.
    static void collectBusy(const Clip& c, std::vector<Clip*>& out);
    void bury(Clip* c);
    void drainGraveyard();

    // First, so that it is there for every clip and life flag; closed as the runtime goes.
    BlockPool* pool_;
    const Library& library_;
    const Registry& registry_;
    Services services_;
    ClipPtr stage_;
    double now_ = 0;
    unsigned long long ticks_ = 0;
    TimerQueue timers_;
    TweenEngine tweens_;
    std::vector<Handler<NoArg>> frameHandlers_, activateHandlers_, deactivateHandlers_;
    std::vector<Handler<KeyEvent>> keyHandlers_;
    std::vector<Handler<NoArg>> noArgSnapshot_;  // spare snapshots, see runHandlers
    std::vector<Handler<KeyEvent>> keySnapshot_;
    std::vector<Handler<PointerEvent>> pointerSnapshot_;  // for Clip::dispatch
    std::vector<Input> input_, inputSpare_;
    Ref<Clip> pressed_;
    std::vector<Ref<Clip>> hoverChain_;  // deepest first
    std::vector<Ref<Clip>> hoverSpare_, hoverCopy_, bubbleSpare_;  // spare buffers for pointer moves
    Point pointer_{-1, -1};
    std::vector<std::vector<Clip*>*> buildLogs_;
    std::vector<Clip*> graveyard_, graveyardSpare_;
    bool draining_ = false;
    int tickDepth_ = 0;  // ticks running, a tick run from inside a handler included
    bool shuttingDown_ = false;
    std::vector<Clip*> tickOrder_;  // spare buffer, see frameScripts
};

}  // namespace eng
