/*
 * Asks the runtime's hit test about the bounds' centre first, then about 225 inner grid points,
 * row by row.
 */
#include "engine/press_point.hpp"

namespace eng {

namespace {
bool reaches(const Clip* hit, const Clip& c) {
    for (const Clip* h = hit; h; h = h->parent())
        if (h == &c) return true;
    return false;
}
}  // namespace

Point pressPoint(const Runtime& rt, const Clip& c) {
    Rect b = c.boundsOnStage();
    if (reaches(rt.hitTest(b.center()), c)) return b.center();
    for (int gy = 1; gy < 16; ++gy)
        for (int gx = 1; gx < 16; ++gx) {
            // The grid skips the edges: a width of 160 gives offsets 10 to 150.
            Point p{b.x + b.w * gx / 16, b.y + b.h * gy / 16};
            if (reaches(rt.hitTest(p), c)) return p;
        }
    return b.center();
}

}  // namespace eng
