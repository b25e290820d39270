#include "clip.hpp"

#include <algorithm>
#include <new>

#include "log.hpp"
#include "runtime.hpp"
#include "text_field.hpp"

namespace eng {

Life lifeOf(const Clip* c) { return c ? c->life() : nullptr; }

void ClipDeleter::operator()(Clip* c) const {
    if (!c) return;
    Runtime& rt = c->runtime();
    if (rt.draining_ || rt.shuttingDown_) {
        delete c;
        return;
    }
    rt.bury(c);
}

// ---- memory

namespace {
// Ahead of each clip: where its memory goes back to. Its alignment keeps the clip aligned as the
// heap aligns.
struct alignas(std::max_align_t) BlockHead {
    BlockPool* pool;   // null: the heap
    std::size_t size;  // of the whole block, this head included
};
}  // namespace

void* Clip::operator new(std::size_t size) {
    const std::size_t n = sizeof(BlockHead) + size;
    return ::new (::operator new(n)) BlockHead{nullptr, n} + 1;
}

void* Clip::operator new(std::size_t size, Runtime& rt) {
    const std::size_t n = sizeof(BlockHead) + size;
    return ::new (rt.pool_->take(n)) BlockHead{rt.pool_, n} + 1;
}

void Clip::operator delete(void* p) noexcept {
    if (!p) return;
    BlockHead* head = static_cast<BlockHead*>(p) - 1;
    BlockPool* pool = head->pool;
    const std::size_t n = head->size;
    if (pool) pool->give(head, n);
    else ::operator delete(head);
}

void Clip::operator delete(void* p, Runtime&) noexcept { operator delete(p); }

// The life flag comes from the pool too. It goes back only when every holder (a Ref, a timer, a
// tween, a handler) has let go, so no holder of an old flag ever sees a new clip's.
Clip::Clip(Runtime& rt, const Symbol* symbol)
    : rt_(&rt), symbol_(symbol), life_(std::allocate_shared<LifeFlag>(PoolAllocator<LifeFlag>(rt.pool_))) {
    if (!rt.buildLogs_.empty()) rt.buildLogs_.back()->push_back(this);
    if (symbol_) {
        name_ = symbol_->name;
        for (int i = 0; i < static_cast<int>(symbol_->children.size()); ++i)
            if (symbol_->children[i].frames.contains(1)) buildPlacement(i);
    }
}

// Also for a clip freed without being killed first (at shut-down, or one added to a clip already
// destroyed): whatever still holds its life sees it gone.
Clip::~Clip() { life_->alive = false; }

void Clip::kill() {
    if (!life_->alive) return;
    life_->alive = false;
    scripts_.clear();
    handlers_.clear();
    for (auto& c : children_) c->kill();
}

Clip* Clip::root() const {
    const Clip* c = this;
    while (c->parent_ && c->parent_->parent_) c = c->parent_;
    if (!c->parent_ || c->parent_ != &rt_->stage()) return nullptr;
    return const_cast<Clip*>(c);
}

// ---- frames

void Clip::gotoAndStop(int frame) { gotoFrame(frame, false); }
void Clip::gotoAndPlay(int frame) { gotoFrame(frame, true); }

void Clip::gotoAndStop(const std::string& label) {
    auto f = symbol_ ? symbol_->frameOfLabel(label) : std::nullopt;
    if (!f) {
        eng::logWarning("clip", "gotoAndStop: no label '" + label + "' in " + name_);
        return;
    }
    gotoFrame(*f, false);
}

void Clip::gotoAndPlay(const std::string& label) {
    auto f = symbol_ ? symbol_->frameOfLabel(label) : std::nullopt;
    if (!f) {
        eng::logWarning("clip", "gotoAndPlay: no label '" + label + "' in " + name_);
        return;
    }
    gotoFrame(*f, true);
}

void Clip::gotoFrame(int frame, bool play) {
    if (!alive()) return;
    frame = std::clamp(frame, 1, totalFrames());
    playing_ = play;
    if (frame == frame_) return;
    // A goto before the first frame was shown counts as showing it.
    firstFramePending_ = false;
    enterFrame(frame);
}

void Clip::advancePlayhead() {
    if (totalFrames() <= 1) return;
    enterFrame(frame_ == totalFrames() ? 1 : frame_ + 1);
}

void Clip::enterFrame(int frame) {
    const int from = frame_;
    frame_ = frame;
    std::vector<Clip*> built;
    rt_->buildLogs_.push_back(&built);
    syncTimeline(from, frame);
    rt_->buildLogs_.pop_back();
    if (symbol_ && symbol_->stopsAt(frame)) playing_ = false;
    runScript(frame);
    // Children built by this move show their first frame now, parents before children.
    // (Destroyed clips stay in memory until the tick ends, so these pointers stay valid.)
    for (Clip* c : built)
        if (c->alive() && c->firstFramePending_) c->runFirstFrame();
}

void Clip::runFirstFrame() {
    firstFramePending_ = false;
    if (symbol_ && symbol_->stopsAt(1)) playing_ = false;
    runScript(1);
}

void Clip::runScript(int frame) {
    if (!alive()) return;
    auto it = scripts_.find(frame);
    if (it == scripts_.end()) return;
    auto script = it->second;  // the script may replace itself or destroy this clip
    script();
}

void Clip::addFrameScript(int frame, std::function<void()> script) { scripts_[frame] = std::move(script); }

void Clip::addFrameScript(const std::string& label, std::function<void()> script) {
    auto f = symbol_ ? symbol_->frameOfLabel(label) : std::nullopt;
    if (!f) {
        eng::logWarning("clip", "addFrameScript: no label '" + label + "' in " + name_);
        return;
    }
    addFrameScript(*f, std::move(script));
}

// ---- timeline children

void Clip::syncTimeline(int from, int to) {
    if (!symbol_) return;
    const auto& ps = symbol_->children;
    for (int i = 0; i < static_cast<int>(ps.size()); ++i) {
        const bool was = ps[i].frames.contains(from), is = ps[i].frames.contains(to);
        if (was && !is) {
            auto it = std::find_if(children_.begin(), children_.end(), [i](const ClipPtr& c) { return c->placementIndex_ == i; });
            if (it != children_.end()) removeChild(it->get());
        } else if (!was && is) {
            buildPlacement(i);
        } else if (was && is && !ps[i].keys.empty()) {
            for (auto& c : children_)
                if (c->placementIndex_ == i) applyKeys(ps[i], *c, to);
        }
    }
}

void Clip::buildPlacement(int index) {
    const Placement& p = symbol_->children[index];
    ClipPtr child = p.text ? rt_->createText(*p.text) : rt_->create(p.symbol);
    if (!child) return;
    child->setName(p.name);
    child->x = p.x;
    child->y = p.y;
    child->scaleX = p.scaleX;
    child->scaleY = p.scaleY;
    child->alpha = p.alpha;
    child->visible = p.visible;
    child->placementIndex_ = index;
    if (!p.keys.empty()) applyKeys(p, *child, frame_);
    insertTimelineChild(std::move(child));
}

void Clip::applyKeys(const Placement& p, Clip& child, int frame) const {
    // Each property moves linearly between the keyframes that set it.
    auto value = [&](auto member, double& out) {
        const Keyframe* before = nullptr;
        const Keyframe* after = nullptr;
        for (const Keyframe& k : p.keys) {
            if (!(k.*member)) continue;
            if (k.frame <= frame && (!before || k.frame >= before->frame)) before = &k;
            if (k.frame >= frame && (!after || k.frame < after->frame)) after = &k;
        }
        if (!before && !after) return;
        if (!before) { out = *(after->*member); return; }
        if (!after || after->frame == before->frame) { out = *(before->*member); return; }
        double t = double(frame - before->frame) / double(after->frame - before->frame);
        out = *(before->*member) + (*(after->*member) - *(before->*member)) * t;
    };
    value(&Keyframe::x, child.x);
    value(&Keyframe::y, child.y);
    value(&Keyframe::scaleX, child.scaleX);
    value(&Keyframe::scaleY, child.scaleY);
    value(&Keyframe::alpha, child.alpha);
}

void Clip::insertTimelineChild(ClipPtr child) {
    // Among the timeline's children in placement order; code-made children stay above.
    const int idx = child->placementIndex_;
    auto pos = children_.begin();
    for (auto it = children_.begin(); it != children_.end(); ++it)
        if ((*it)->placementIndex_ >= 0 && (*it)->placementIndex_ < idx) pos = it + 1;
    attach(*child);
    children_.insert(pos, std::move(child));
}

void Clip::attach(Clip& child) {
    child.parent_ = this;
    child.setInStageTree(inStageTree_);
}

void Clip::setInStageTree(bool in) {
    // A whole tree shares the flag, so a clip that has it already has it below too.
    if (inStageTree_ == in) return;
    inStageTree_ = in;
    for (auto& c : children_) c->setInStageTree(in);
}

Clip* Clip::addChild(ClipPtr child) {
    if (!child) return nullptr;
    Clip* raw = child.get();
    raw->placementIndex_ = -1;
    attach(*raw);
    children_.push_back(std::move(child));
    return raw;
}

ClipPtr Clip::removeChild(Clip* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [child](const ClipPtr& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    ClipPtr out = std::move(*it);
    children_.erase(it);
    out->parent_ = nullptr;
    out->setInStageTree(false);
    return out;
}

void Clip::bringToFront(Clip* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [child](const ClipPtr& c) { return c.get() == child; });
    if (it == children_.end()) return;
    std::rotate(it, it + 1, children_.end());
}

int Clip::childIndex(const Clip* child) const {
    for (int i = 0; i < static_cast<int>(children_.size()); ++i)
        if (children_[i].get() == child) return i;
    return -1;
}

Clip* Clip::getChildByName(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

Clip* Clip::find(std::string_view path) const {
    const Clip* c = this;
    while (c && !path.empty()) {
        auto dot = path.find('.');
        c = c->getChildByName(path.substr(0, dot));
        path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
    }
    return const_cast<Clip*>(c);
}

TextField* Clip::textField(std::string_view name) const { return dynamic_cast<TextField*>(getChildByName(name)); }

// ---- geometry

Transform Clip::stageTransform() const {
    const Transform above = parent_ ? parent_->stageTransform() : Transform{};
    return above.child(x, y, scaleX, scaleY);
}

namespace {
Rect boundsUnder(const Clip& c, const Transform& t) {
    Rect r;
    if (auto* tf = dynamic_cast<const TextField*>(&c)) r = t.apply(tf->box());
    c.forEachGraphic([&](const Graphic& g) { r = r.united(t.apply(g.rect)); });
    for (const auto& ch : c.children()) r = r.united(boundsUnder(*ch, t.child(ch->x, ch->y, ch->scaleX, ch->scaleY)));
    return r;
}
}  // namespace

Rect Clip::boundsOnStage() const { return boundsUnder(*this, stageTransform()); }

// ---- pointer handlers

void Clip::addPointerHandler(PointerKind kind, Handler<PointerEvent> h) {
    if (!alive()) return;
    // A dead entry does not count: a new clip in a dead one's memory has the same identity.
    std::erase_if(handlers_, [&](const auto& kv) { return kv.first == kind && kv.second.id == h.id && !kv.second.callable(); });
    for (auto& [k, e] : handlers_)
        if (k == kind && e.id == h.id) return;
    handlers_.emplace_back(kind, std::move(h));
}

void Clip::removePointerHandler(PointerKind kind, const HandlerId& id) {
    std::erase_if(handlers_, [&](const auto& kv) { return kv.first == kind && kv.second.id == id; });
}

bool Clip::hasHandler(PointerKind kind) const {
    for (auto& [k, h] : handlers_)
        if (k == kind && h.callable()) return true;
    return false;
}

void Clip::dispatch(PointerEvent& e) {
    if (!alive() || handlers_.empty()) return;
    // The snapshot borrows the runtime's spare buffer (see Runtime::runHandlers).
    std::vector<Handler<PointerEvent>> snapshot = takeSpare(rt_->pointerSnapshot_);
    for (auto& [k, h] : handlers_)
        if (k == e.kind) snapshot.push_back(h);
    for (const auto& h : snapshot) {
        if (!alive()) break;
        bool wired = std::any_of(handlers_.begin(), handlers_.end(), [&](auto& kv) { return kv.first == e.kind && kv.second.id == h.id; });
        if (!wired || !h.callable()) continue;
        e.currentTarget = this;
        h.call(e);
    }
    giveBack(rt_->pointerSnapshot_, snapshot);
}

}  // namespace eng
