/*
 * Wires the recording services into a runtime and drives it by hand. Time and input both end in
 * tick(), which sets the clock before it runs the frame. The path forms look a clip up from the
 * main clip, the clip forms turn it into a stage point, and the point forms queue the event.
 */
#include "headless_host.hpp"

#include "engine/press_point.hpp"

namespace headless {

HeadlessHost::HeadlessHost(const eng::Library& library, const eng::Registry& registry, unsigned long long seed)
    : random(seed) {
    // The runtime gets pointers to this host's own members. It is declared after them, so it is
    // destroyed before the services it points to.
    eng::Services s{&sound, &record, &ads, &browser, &app, &random};
    rt_ = std::make_unique<eng::Runtime>(library, registry, s);
}

void HeadlessHost::tick(int n) {
    for (int i = 0; i < n; ++i) {
        // Exactly one frame per tick, computed from the count so that it never drifts.
        rt_->setNow(static_cast<double>(rt_->tickCount() + 1) * rt_->frameMs());
        rt_->tick();
    }
}

void HeadlessHost::advance(double ms) {
    const double target = rt_->now() + ms;
    while (rt_->now() + 1e-9 < target) tick();
}

eng::Clip* HeadlessHost::clip(const std::string& path) const {
    eng::Clip* m = mainClip();
    return m ? m->find(path) : nullptr;
}

bool HeadlessHost::pointOf(const eng::Clip& c, eng::Point& out) const {
    out = eng::pressPoint(*rt_, c);
    return true;
}

bool HeadlessHost::pointOf(const std::string& path, eng::Point& out) const {
    eng::Clip* c = clip(path);
    return c && pointOf(*c, out);
}

void HeadlessHost::pressAt(eng::Point p) {
    lastPress_ = p;
    rt_->queuePointerDown(p);
    tick();
}

void HeadlessHost::releaseAt(eng::Point p) {
    rt_->queuePointerUp(p);
    tick();
}

void HeadlessHost::moveTo(eng::Point p) {
    rt_->queuePointerMove(p);
    tick();
}

bool HeadlessHost::press(const eng::Clip& c) {
    eng::Point p;
    if (!pointOf(c, p)) return false;
    pressAt(p);
    return true;
}

bool HeadlessHost::press(const std::string& path) {
    eng::Clip* c = clip(path);
    return c && press(*c);
}

void HeadlessHost::release() { releaseAt(lastPress_); }

bool HeadlessHost::tap(const eng::Clip& c) {
    if (!press(c)) return false;
    // Goes to the remembered point, so the clip is not touched again after the press's tick.
    release();
    return true;
}

bool HeadlessHost::tap(const std::string& path) {
    eng::Clip* c = clip(path);
    return c && tap(*c);
}

bool HeadlessHost::hover(const std::string& path) {
    eng::Point p;
    if (!pointOf(path, p)) return false;
    moveTo(p);
    return true;
}

void HeadlessHost::backKey() {
    rt_->queueKey(eng::Key::Back);
    tick();
}

void HeadlessHost::activate() {
    rt_->queueApp(eng::AppEventKind::Activate);
    tick();
}

void HeadlessHost::deactivate() {
    rt_->queueApp(eng::AppEventKind::Deactivate);
    tick();
}

}  // namespace headless
