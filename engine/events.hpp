#pragma once
// Input and application events.
#include "geometry.hpp"

namespace eng {

class Clip;

enum class PointerKind { Press, Release, Click, RollOver, RollOut };

struct PointerEvent {
    PointerKind kind = PointerKind::Press;
    Point stagePoint;          // design units
    Clip* target = nullptr;    // the deepest clip under the point (null for a release over nothing)
    Clip* currentTarget = nullptr;  // the clip whose handler runs
};

enum class Key { Back, Other };

struct KeyEvent {
    Key key = Key::Other;
    bool defaultPrevented = false;
    void preventDefault() { defaultPrevented = true; }
};

enum class AppEventKind { Activate, Deactivate };

}  // namespace eng
