#pragma once
// Runs the runtime without a window: a virtual clock that moves exactly one frame per tick,
// seeded random numbers, and input given in design units or by a clip's path.
#include <memory>
#include <string>

#include "engine/runtime.hpp"
#include "headless_services.hpp"

namespace headless {

class HeadlessHost {
public:
    HeadlessHost(const eng::Library& library, const eng::Registry& registry, unsigned long long seed = 1);

    eng::Runtime& runtime() { return *rt_; }
    eng::Clip* mainClip() const { return rt_->mainClip(); }
    eng::Clip* showRoot() { return rt_->showRoot(); }

    // Time
    void tick(int n = 1);
    void advance(double ms);            // ticks until at least ms more have passed
    double now() const { return rt_->now(); }

    // A clip by its path from the main clip ("cont_mc.char_mc"); null when a step is missing.
    eng::Clip* clip(const std::string& path) const;
    // A stage point inside the clip where a press would reach it (or one of its children),
    // or its centre when something covers it everywhere; false when there is no such clip.
    bool pointOf(const std::string& path, eng::Point& out) const;
    bool pointOf(const eng::Clip& c, eng::Point& out) const;

    // Input; each call queues the event and runs one tick, as a finger would take a frame.
    void pressAt(eng::Point p);
    void releaseAt(eng::Point p);
    void moveTo(eng::Point p);
    bool press(const std::string& path);     // false when the path names no clip
    bool press(const eng::Clip& c);
    void release();                          // where the last press was
    bool tap(const std::string& path);       // press, then release at the same point
    bool tap(const eng::Clip& c);
    bool hover(const std::string& path);
    void backKey();
    void activate();
    void deactivate();

    RecordingSound sound;
    MemoryRecordService record;
    RecordingAds ads;
    RecordingBrowser browser;
    HeadlessApp app;
    ScriptedRandom random;

private:
    std::unique_ptr<eng::Runtime> rt_;
    eng::Point lastPress_;
};

}  // namespace headless
