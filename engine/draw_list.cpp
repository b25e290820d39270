/*
 * Flattens a clip tree into a back-to-front list of draw items. A depth-first walk hands the stage
 * transform, the alpha product and the glow in force down to each clip, and adds a clip's own
 * graphics before its children's items. The items hold pointers into the clips and their symbols,
 * so the list is good only while those live.
 */
#include "draw_list.hpp"

#include "text_field.hpp"

namespace eng {

namespace {
void collect(const Clip& c, const Transform& parent, double parentAlpha, const GlowFilter* glow, std::vector<DrawItem>& out) {
    // Returning here leaves out the clip's whole subtree, not just its own graphics.
    if (!c.visible || c.scaleX == 0 || c.scaleY == 0) return;
    const double alpha = parentAlpha * c.alpha;
    if (alpha <= 0) return;
    const Transform t = parent.child(c.x, c.y, c.scaleX, c.scaleY);
    // Only the first filter is used, and it replaces any glow passed down from above.
    if (!c.filters.empty()) glow = &c.filters.front();
    if (auto* tf = dynamic_cast<const TextField*>(&c)) {
        DrawItem d;
        d.kind = DrawItem::Kind::Text;
        d.rect = t.apply(tf->box());
        d.scaleX = t.sx;
        d.scaleY = t.sy;
        d.alpha = alpha;
        d.text = tf;
        d.glow = glow;
        d.clip = &c;
        out.push_back(d);
        return;
    }
    c.forEachGraphic([&](const Graphic& g) {
        DrawItem d;
        d.kind = g.image.empty() ? DrawItem::Kind::Fill : DrawItem::Kind::Image;
        d.rect = t.apply(g.rect);
        d.scaleX = t.sx;
        d.scaleY = t.sy;
        d.alpha = alpha;
        d.color = g.fill.value_or(0);
        d.radius = g.radius;
        d.image = g.image.empty() ? nullptr : &g.image;
        d.glow = glow;
        d.clip = &c;
        out.push_back(d);
    });
    for (const auto& ch : c.children()) collect(*ch, t, alpha, glow, out);
}
}  // namespace

void collectDrawList(const Clip& top, std::vector<DrawItem>& out) {
    const Transform parent = top.parent() ? top.parent()->stageTransform() : Transform{};
    collect(top, parent, 1.0, nullptr, out);
}

}  // namespace eng
