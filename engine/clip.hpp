#pragma once
// A display object with numbered, labelled frames and named children, played by the runtime.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "events.hpp"
#include "geometry.hpp"
#include "handler.hpp"
#include "life.hpp"
#include "symbol.hpp"

namespace eng {

class Runtime;
class Clip;
class TextField;

// Destroying a clip through its owning pointer kills it at once (nothing it owns runs again)
// and frees it at the end of the tick, so code still running inside it stays safe.
struct ClipDeleter {
    void operator()(Clip* c) const;
};
using ClipPtr = std::unique_ptr<Clip, ClipDeleter>;

struct GlowFilter {
    Color color = 0xffffffff;
    double alpha = 1, blurX = 5, blurY = 5, strength = 4;
    int quality = 4;
    bool inner = false, knockout = false;
};

class Clip {
public:
    Clip(Runtime& rt, const Symbol* symbol);
    virtual ~Clip();
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;

    // A clip made with makeClip (a new with its runtime) lives in that runtime's pool, so that
    // clips made and destroyed in play reuse memory; one made with a plain new lives on the heap.
    // Deleting gives the memory back to where it came from.
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, Runtime& rt);
    static void operator delete(void* p) noexcept;
    static void operator delete(void* p, Runtime& rt) noexcept;  // when a constructor throws

    Runtime& runtime() const { return *rt_; }
    const Symbol* symbol() const { return symbol_; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    // Display properties, set freely by game code and tweens.
    double x = 0, y = 0, scaleX = 1, scaleY = 1, alpha = 1;
    bool visible = true;
    bool pointerLook = false;             // the pointer shows a hand over this clip
    std::vector<GlowFilter> filters;

    // Frames
    int currentFrame() const { return frame_; }
    int totalFrames() const { return symbol_ ? symbol_->frameCount : 1; }
    std::string currentLabel() const { return symbol_ ? symbol_->labelAt(frame_) : std::string(); }
    bool isPlaying() const { return playing_; }
    void gotoAndStop(int frame);
    void gotoAndPlay(int frame);
    void gotoAndStop(const std::string& label);
    void gotoAndPlay(const std::string& label);
    void play() { playing_ = true; }
    void stop() { playing_ = false; }

    // The tree
    Clip* parent() const { return parent_; }
    // The clip just under the stage (the main clip), or null when not on the stage.
    Clip* root() const;
    template <class T>
    T* rootAs() const { return dynamic_cast<T*>(root()); }
    bool onStage() const { return inStageTree_ && parent_; }
    Clip* addChild(ClipPtr child);               // on top; returns the clip now owned here
    ClipPtr removeChild(Clip* child);            // null when it is not a child of this one
    void bringToFront(Clip* child);              // raise above every other child
    Clip* getChildByName(std::string_view name) const;
    Clip* find(std::string_view path) const;     // "a.b.c"; null when any step is missing
    TextField* textField(std::string_view name) const;
    const std::vector<ClipPtr>& children() const { return children_; }
    int childIndex(const Clip* child) const;

    // Geometry: this clip's own units to stage units, and its bounds on the stage.
    Transform stageTransform() const;
    Rect boundsOnStage() const;
    bool hitTestObject(const Clip& other) const { return boundsOnStage().overlaps(other.boundsOnStage()); }
    // Graphics of the current frame, in this clip's own units.
    template <class F>
    void forEachGraphic(F&& f) const {
        if (!symbol_) return;
        for (const Graphic& g : symbol_->graphics)
            if (g.frames.contains(frame_)) f(g);
    }
    virtual bool takesPresses() const { return true; }

    // Pointer handlers. Wiring the same object and member again adds nothing.
    template <class T>
    void on(PointerKind kind, T* obj, void (T::*fn)(PointerEvent&)) {
        addPointerHandler(kind, bindHandler(obj, fn));
    }
    template <class T>
    void off(PointerKind kind, T* obj, void (T::*fn)(PointerEvent&)) {
        removePointerHandler(kind, makeHandlerId(obj, fn));
    }
    bool hasHandler(PointerKind kind) const;
    void dispatch(PointerEvent& e);  // runs this clip's handlers of e.kind

    // Frame scripts run each time their frame is entered.
    void addFrameScript(int frame, std::function<void()> script);
    void addFrameScript(const std::string& label, std::function<void()> script);

    bool alive() const { return life_->alive; }
    const Life& life() const { return life_; }

protected:
    // Called by the runtime for a clip that has not yet shown its first frame.
    void runFirstFrame();

private:
    friend class Runtime;
    friend struct ClipDeleter;

    void gotoFrame(int frame, bool play);
    void enterFrame(int frame);
    void advancePlayhead();
    void syncTimeline(int from, int to);
    void buildPlacement(int index);
    void applyKeys(const Placement& p, Clip& child, int frame) const;
    void runScript(int frame);
    void kill();
    void addPointerHandler(PointerKind kind, Handler<PointerEvent> h);
    void removePointerHandler(PointerKind kind, const HandlerId& id);
    void insertTimelineChild(ClipPtr child);
    void attach(Clip& child);
    void setInStageTree(bool in);

    Runtime* rt_;
    const Symbol* symbol_;
    std::string name_;
    Clip* parent_ = nullptr;
    std::vector<ClipPtr> children_;
    int placementIndex_ = -1;   // which timeline placement built this clip, -1 for code
    int frame_ = 1;
    bool playing_ = true;
    bool firstFramePending_ = true;
    // Whether the stage is at the top of this clip's tree; kept on attach and detach, so that
    // the tick need not walk up from every clip.
    bool inStageTree_ = false;
    Life life_;
    std::map<int, std::function<void()>> scripts_;
    std::vector<std::pair<PointerKind, Handler<PointerEvent>>> handlers_;
};

// A clip of class T, built as T(rt, args...) in the runtime's pool.
template <class T, class... Args>
ClipPtr makeClip(Runtime& rt, Args&&... args) {
    static_assert(alignof(T) <= alignof(std::max_align_t), "a clip class needs no more alignment than the heap gives");
    return ClipPtr(new (rt) T(rt, std::forward<Args>(args)...));
}

// A weak reference: null once the clip has been destroyed. A new clip made later in the same
// memory has a life of its own, so an old reference never sees it.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* p) : p_(p), life_(p ? std::weak_ptr<LifeFlag>(p->life()) : std::weak_ptr<LifeFlag>()) {}
    T* get() const { return p_ && isAlive(life_) ? p_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = Ref(); }

private:
    T* p_ = nullptr;
    std::weak_ptr<LifeFlag> life_;
};

}  // namespace eng
