#pragma once
// The stage stretched over the whole window: x and y scaled apart, nothing letterboxed, so the
// content fills the window exactly at any size. Input goes back through the same transform.
#include "engine/geometry.hpp"

namespace sdlhost {

struct Stretch {
    double sx = 1, sy = 1;  // window pixels per design unit

    // A window of w by h pixels showing a stage of stageW by stageH design units. A degenerate
    // size (a minimised window reports 0) keeps the scale at 1 so nothing divides by zero.
    static Stretch of(double stageW, double stageH, double w, double h) {
        Stretch s;
        if (stageW > 0 && w > 0) s.sx = w / stageW;
        if (stageH > 0 && h > 0) s.sy = h / stageH;
        return s;
    }

    eng::Point toWindow(eng::Point p) const { return {p.x * sx, p.y * sy}; }
    eng::Rect toWindow(const eng::Rect& r) const { return {r.x * sx, r.y * sy, r.w * sx, r.h * sy}; }
    eng::Point toStage(eng::Point p) const { return {p.x / sx, p.y / sy}; }
};

}  // namespace sdlhost
