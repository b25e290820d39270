#pragma once
// A shared flag that outlives its clip, so that timers, tweens and handlers can tell
// whether the clip they belong to is still there before they call into it. Holders keep the
// flag itself (a few bytes) alive, so the test is a plain read. A clip's memory may be reused
// for a new clip at once, but its flag only once every holder has let go: the new clip always
// has a flag of its own, and an old holder never takes it for the old clip.
#include <memory>

namespace eng {

struct LifeFlag {
    bool alive = true;
};
using Life = std::shared_ptr<LifeFlag>;

inline bool isAlive(const Life& l) { return l && l->alive; }
inline bool isAlive(const std::weak_ptr<LifeFlag>& w) {
    auto l = w.lock();
    return l && l->alive;
}

}  // namespace eng
