#include "runtime.hpp"

#include "log.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

Runtime::Runtime(const Library& library, const Registry& registry, Services services)
    : pool_(BlockPool::open()), library_(library), registry_(registry), services_(services) {
    stage_ = makeClip<Clip>(*this, nullptr);
    stage_->setName("stage");
    stage_->firstFramePending_ = false;
    stage_->inStageTree_ = true;
}

Runtime::~Runtime() {
    shuttingDown_ = true;
    drainGraveyard();
    if (stage_) stage_->kill();
    stage_.reset();
    // Life flags still held (by members destroyed after this, or by Refs kept past the runtime)
    // go back to the heap as their holders let go.
    pool_->close();
}

Clip* Runtime::showRoot() {
    ClipPtr root = create(library_.stage().root);
    if (!root) root = createEmpty();
    return stage_->addChild(std::move(root));
}

ClipPtr Runtime::create(const std::string& name) {
    const Symbol* s = library_.symbol(name);
    if (!s) {
        logWarning("clip", "create: the library has no symbol '" + name + "'");
        return nullptr;
    }
    if (!s->className.empty()) {
        if (const Registry::Factory* f = registry_.find(s->className)) return (*f)(*this, *s);
        logWarning("clip", "create: no class '" + s->className + "' is registered for '" + name + "'; built as a plain clip");
    }
    return makeClip<Clip>(*this, s);
}

ClipPtr Runtime::createEmpty() { return makeClip<Clip>(*this, nullptr); }

ClipPtr Runtime::createText(TextStyle style) { return makeClip<TextField>(*this, std::move(style)); }

void Runtime::setNow(double ms) {
    if (ms > now_) now_ = ms;
}

int Runtime::setInterval(const Clip* owner, double ms, std::function<void()> fn) {
    if (owner && !owner->alive()) return 0;
    return timers_.setInterval(owner ? owner->life() : nullptr, ms, std::move(fn), now_);
}

int Runtime::setTimeout(const Clip* owner, double ms, std::function<void()> fn) {
    if (owner && !owner->alive()) return 0;
    return timers_.setTimeout(owner ? owner->life() : nullptr, ms, std::move(fn), now_);
}

// ---- the tick

void Runtime::tick() {
    ++ticks_;
    ++tickDepth_;
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{tickDepth_};
    // Input queued while this batch runs waits for the next tick. The two queues trade places,
    // keeping their room; a tick run from inside a handler finds the spare taken and makes its own.
    std::vector<Input> batch = takeSpare(inputSpare_);
    batch.swap(input_);
    for (const Input& in : batch) handleInput(in);
    giveBack(inputSpare_, batch);

    timers_.runDue(now_);

    tweens_.step(now_);
    NoArg none;
    runHandlers(frameHandlers_, noArgSnapshot_, none);

    frameScripts();
    drainGraveyard();
}

// A clip of one frame that has shown it never has anything to do in a tick (its children still may).
void Runtime::collectBusy(const Clip& c, std::vector<Clip*>& out) {
    for (const ClipPtr& child : c.children_) {
        if (child->firstFramePending_ || child->totalFrames() > 1) out.push_back(child.get());
        if (!child->children_.empty()) collectBusy(*child, out);
    }
}

void Runtime::frameScripts() {
    // A snapshot of the tree, parents before children. Clips destroyed meanwhile stay in memory
    // until the tick ends, so the snapshot's pointers stay valid; dead ones are skipped, and
    // clips built meanwhile are handled by the move that built them. The buffer is kept.
    std::vector<Clip*> order = takeSpare(tickOrder_);
    collectBusy(*stage_, order);
    for (Clip* c : order) {
        if (!c->alive() || !c->onStage()) continue;
        if (c->firstFramePending_) c->runFirstFrame();
        else if (c->playing_) c->advancePlayhead();
    }
    giveBack(tickOrder_, order);
}

// ---- input

void Runtime::handleInput(const Input& in) {
    switch (in.kind) {
        case InputKind::Move: pointerMoved(in.point); break;
        case InputKind::Down: pointerDown(in.point); break;
        case InputKind::Up: pointerUp(in.point); break;
        case InputKind::KeyDown: {
            KeyEvent e{in.key, false};
            runHandlers(keyHandlers_, keySnapshot_, e);
            if (in.key == Key::Back && !e.defaultPrevented && services_.app) services_.app->exit();
            break;
        }
        case InputKind::App: {
            NoArg none;
            runHandlers(appList(in.app), noArgSnapshot_, none);
            break;
        }
    }
    drainGraveyard();
}

namespace {
Clip* hitUnder(Clip& c, const Transform& parent, Point p) {
    if (!c.visible || c.scaleX == 0 || c.scaleY == 0) return nullptr;
    Transform t = parent.child(c.x, c.y, c.scaleX, c.scaleY);
    const auto& kids = c.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (Clip* h = hitUnder(**it, t, p)) return h;
    if (!c.takesPresses()) return nullptr;
    Point local = t.invert(p);
    bool covered = false;
    c.forEachGraphic([&](const Graphic& g) { covered = covered || g.rect.contains(local); });
    return covered ? &c : nullptr;
}
}  // namespace

Clip* Runtime::hitTest(Point p) const { return hitUnder(*stage_, Transform{}, p); }

Clip* Runtime::hovered() const { return hoverChain_.empty() ? nullptr : hoverChain_.front().get(); }

void Runtime::pointerMoved(Point p) {
    pointer_ = p;
    std::vector<Ref<Clip>> old = std::move(hoverChain_), chain = takeSpare(hoverSpare_);
    hoverChain_.clear();
    for (Clip* c = hitTest(p); c && c != stage_.get(); c = c->parent()) chain.emplace_back(c);
    auto contains = [](const std::vector<Ref<Clip>>& v, Clip* c) {
        return std::any_of(v.begin(), v.end(), [c](const Ref<Clip>& r) { return r.get() == c; });
    };
    hoverChain_ = takeSpare(hoverCopy_);
    hoverChain_.assign(chain.begin(), chain.end());
    // Roll-outs deepest first, then roll-overs outermost first; neither bubbles.
    for (auto& r : old)
        if (Clip* c = r.get(); c && !contains(chain, c)) {
            PointerEvent e{PointerKind::RollOut, p, c, c};
            c->dispatch(e);
        }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (Clip* c = it->get(); c && !contains(old, c)) {
            PointerEvent e{PointerKind::RollOver, p, c, c};
            c->dispatch(e);
        }
    giveBack(hoverCopy_, old);
    giveBack(hoverSpare_, chain);
}

void Runtime::bubble(PointerKind kind, Clip* target, Point p) {
    std::vector<Ref<Clip>> path = takeSpare(bubbleSpare_);
    for (Clip* c = target ? target : stage_.get(); c; c = c->parent()) path.emplace_back(c);
    for (auto& r : path)
        if (Clip* c = r.get()) {
            PointerEvent e{kind, p, target, c};
            c->dispatch(e);
        }
    giveBack(bubbleSpare_, path);
}

void Runtime::pointerDown(Point p) {
    pointerMoved(p);  // a touch moves the pointer first
    Clip* target = hitTest(p);
    pressed_ = target;
    if (target) bubble(PointerKind::Press, target, p);
}

void Runtime::pointerUp(Point p) {
    pointerMoved(p);
    Clip* target = hitTest(p);
    Clip* pressed = pressed_.get();
    pressed_.reset();
    bubble(PointerKind::Release, target, p);
    if (pressed && pressed == target && pressed->alive()) bubble(PointerKind::Click, target, p);
}

// ---- lifetime

void Runtime::bury(Clip* c) {
    c->kill();
    c->parent_ = nullptr;
    c->setInStageTree(false);
    graveyard_.push_back(c);
}

void Runtime::drainGraveyard() {
    // A tick run from inside another leaves the dead to the outer one, whose snapshots still
    // point at them.
    if (draining_ || tickDepth_ > 1) return;
    draining_ = true;
    while (!graveyard_.empty()) {
        std::vector<Clip*> dead = takeSpare(graveyardSpare_);
        dead.swap(graveyard_);
        for (Clip* c : dead) delete c;
        giveBack(graveyardSpare_, dead);
    }
    draining_ = false;
}

}  // namespace eng
