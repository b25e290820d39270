#pragma once
// Points, rectangles and the scale-and-translate transform that places a clip in its parent.
#include <algorithm>
#include <cmath>

namespace eng {

struct Point {
    double x = 0, y = 0;
};

struct Rect {
    double x = 0, y = 0, w = 0, h = 0;

    bool empty() const { return w <= 0 || h <= 0; }
    bool contains(Point p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    bool overlaps(const Rect& o) const {
        return !empty() && !o.empty() && x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
    // Smallest rectangle holding both; an empty side is ignored.
    Rect united(const Rect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        double l = std::min(x, o.x), t = std::min(y, o.y);
        double r = std::max(x + w, o.x + o.w), b = std::max(y + h, o.y + o.h);
        return {l, t, r - l, b - t};
    }
    Point center() const { return {x + w / 2, y + h / 2}; }
};

// p' = (p * scale) + offset. Clips have no rotation, so this is all a placement needs.
struct Transform {
    double sx = 1, sy = 1, tx = 0, ty = 0;

    Point apply(Point p) const { return {p.x * sx + tx, p.y * sy + ty}; }
    Rect apply(const Rect& r) const {
        Point a = apply(Point{r.x, r.y});
        Point b = apply(Point{r.x + r.w, r.y + r.h});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    // The transform of a child placed at (x, y) with scale (scaleX, scaleY) inside this one.
    Transform child(double x, double y, double scaleX, double scaleY) const {
        return {sx * scaleX, sy * scaleY, tx + x * sx, ty + y * sy};
    }
    bool invertible() const { return sx != 0 && sy != 0; }
    Point invert(Point p) const { return {(p.x - tx) / sx, (p.y - ty) / sy}; }

};

}  // namespace eng
