/*
 * Walks the symbol tree from the stage's root, depth first, and gathers an image item for each
 * graphic that has a picture. The transform grows on the way down through the placements. Only the
 * root's own graphics and placements are filtered by frame; deeper ones count whatever their
 * frames.
 */
#include "screen_pictures.hpp"

#include <set>
#include <string>

namespace sdlhost {

namespace {

// Deep enough for any layout; a symbol that places itself ends there.
constexpr int kMaxDepth = 16;

void pictures(const eng::Library& lib, const eng::Symbol& sym, const eng::Transform& t, const eng::FrameSpan* only, int depth,
              std::vector<const eng::Symbol*>& open, std::vector<eng::DrawItem>& out) {
    if (depth > kMaxDepth) return;
    // Holds the path from the root, not all symbols seen: a symbol placed twice side by side is
    // gathered twice, but a loop of placements ends here.
    for (const eng::Symbol* s : open)
        if (s == &sym) return;
    open.push_back(&sym);
    // Any overlap counts: against frames 2 to 10, a graphic in 1 to 5 is shown, one in frame 1
    // alone is not.
    auto shown = [only](const eng::FrameSpan& f) { return !only || (f.first <= only->last && f.last >= only->first); };
    for (const eng::Graphic& g : sym.graphics) {
        if (g.image.empty() || !shown(g.frames)) continue;
        eng::DrawItem d;
        d.kind = eng::DrawItem::Kind::Image;
        d.rect = t.apply(g.rect);
        d.scaleX = t.sx;
        d.scaleY = t.sy;
        d.image = &g.image;
        out.push_back(d);
    }
    for (const eng::Placement& p : sym.children) {
        if (p.symbol.empty() || p.scaleX == 0 || p.scaleY == 0 || !shown(p.frames)) continue;
        if (const eng::Symbol* child = lib.symbol(p.symbol)) pictures(lib, *child, t.child(p.x, p.y, p.scaleX, p.scaleY), nullptr, depth + 1, open, out);
    }
    open.pop_back();
}

}  // namespace

std::vector<eng::DrawItem> screenPictures(const eng::Library& library) {
    std::vector<eng::DrawItem> out;
    const eng::Symbol* root = library.symbol(library.stage().root);
    if (!root || root->frameCount < 2) return out;
    const eng::FrameSpan afterFirst{2, root->frameCount};
    std::vector<const eng::Symbol*> open;
    pictures(library, *root, eng::Transform{}, &afterFirst, 0, open, out);
    return out;
}

}  // namespace sdlhost
