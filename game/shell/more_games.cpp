/*
 * Runs a panel with a scrolling list of store links. The frame script wires the buttons and copies
 * the addresses; from then on the arrows move the list by a tween, and a frame handler keeps
 * hiding the links that leave the window. `movePanVar` ties the arrows together: while a move
 * runs, neither starts another. A press on a link opens the address stored under the number in its
 * name.
 */
#include "more_games.hpp"

#include <string>

#include "main.hpp"
#include "name_number.hpp"

namespace game {

MoreGamesPanel::MoreGamesPanel(eng::Runtime& rt, const eng::Symbol& symbol) : Clip(rt, &symbol) {
    addFrameScript(1, [this] { setUp(); });
}

void MoreGamesPanel::setUp() {
    // One slot more than there are links, so that link n finds its address at index n; slot 0
    // stays empty. Settings entry 0 therefore goes to slot 1. With fewer entries than links the
    // remaining slots stay empty, and a press on those links opens nothing.
    movePanVar = false;
    // The addresses come from the settings, read at start-up; a panel off the stage has none.
    linkArray.assign(kLinks + 1, std::string());
    if (const auto* m = rootAs<MainClip>()) {
        const auto& links = m->assets().settings.storeLinks;
        for (int n = 1; n <= kLinks && n <= static_cast<int>(links.size()); ++n)
            linkArray[static_cast<std::size_t>(n)] = links[static_cast<std::size_t>(n - 1)];
    }

    eng::Clip* up = getChildByName("up_mc");
    eng::Clip* down = getChildByName("down_mc");
    if (up) up->on(eng::PointerKind::Press, this, &MoreGamesPanel::upFun);
    if (down) down->on(eng::PointerKind::Press, this, &MoreGamesPanel::downFun);
    if (eng::Clip* close = getChildByName("close_mc")) close->on(eng::PointerKind::Press, this, &MoreGamesPanel::closeBtnFun);

    for (eng::Clip* arrow : {up, down}) {
        if (!arrow) continue;
        runtime().tween(*arrow, eng::TweenSpec{.seconds = 0.5,
                                               .to = {{eng::Prop::ScaleX, 1.2}, {eng::Prop::ScaleY, 1.2}},
                                               .repeat = true,
                                               .yoyo = true,
                                               .repeatDelay = 0.2});
    }
    if (down) down->visible = false;

    if (eng::Clip* list = getChildByName("clip_mc"))
        for (int n = 1; n <= kLinks; ++n)
            if (eng::Clip* link = list->getChildByName("link" + std::to_string(n)))
                link->on(eng::PointerKind::Press, this, &MoreGamesPanel::linkAddFun);
    // Called once at once, so that the links are right before the first frame tick; the handler
    // then repeats it because a tween moves the list between ticks.
    showLinksInWindow();
    runtime().addFrameHandler(this, &MoreGamesPanel::showLinksInWindow);
}

void MoreGamesPanel::showLinksInWindow() {
    const eng::Clip* list = getChildByName("clip_mc");
    const eng::Transform t = stageTransform();
    if (!list || !t.invertible()) return;  // a panel squashed flat shows nothing anyway
    const double top = -kWindowHalfHeight - kWindowSlack, bottom = kWindowHalfHeight + kWindowSlack;
    for (const eng::ClipPtr& link : list->children()) {
        // Both edges are taken from stage coordinates back into the panel's own, where the window
        // is centred on y = 0. The test thus holds wherever the panel stands or slides. A link
        // must fit whole: one edge past the slack hides it.
        link->visible = true;  // measured as drawn
        const eng::Rect r = link->boundsOnStage();
        const double y0 = t.invert({r.x, r.y}).y, y1 = t.invert({r.x, r.y + r.h}).y;
        link->visible = y0 >= top && y1 <= bottom;
    }
}

// The list must exist, which both callers check first. The flag goes up before the tween starts
// and comes down only in endPanFun, when the tween completes.
void MoreGamesPanel::scrollTo(double y) {
    eng::Clip* list = getChildByName("clip_mc");
    movePanVar = true;
    runtime().tween(*list, eng::TweenSpec{.seconds = 0.5,
                                          .to = {{eng::Prop::Y, y}},
                                          .onComplete = [this] { endPanFun(); },
                                          .caller = this});
}

// Both arrows decide on the list's position at the moment of the press, not on where a move
// started by this press will end.
void MoreGamesPanel::upFun(eng::PointerEvent&) {
    eng::Clip* list = getChildByName("clip_mc");
    if (!list) return;
    const double y = list->y;
    eng::Clip* up = getChildByName("up_mc");
    eng::Clip* down = getChildByName("down_mc");
    // The two tests overlap: at y = -950 the list moves one more step and the up arrow hides; at
    // -1000 it only hides. The second test also runs while a move is under way.
    if (y > -1000 && !movePanVar) {
        if (down) down->visible = true;
        scrollTo(y - kStep);
    }
    if (y < -900) {
        if (down) down->visible = true;
        if (up) up->visible = false;
    }
}

void MoreGamesPanel::downFun(eng::PointerEvent&) {
    eng::Clip* list = getChildByName("clip_mc");
    if (!list) return;
    const double y = list->y;
    eng::Clip* up = getChildByName("up_mc");
    eng::Clip* down = getChildByName("down_mc");
    // The mirror of upFun: at y = 1010 the list still moves and the down arrow hides, at 1030
    // there is no move.
    if (y < 1030 && !movePanVar) {
        if (up) up->visible = true;
        scrollTo(y + kStep);
    }
    if (y > 1000) {
        if (down) down->visible = false;
        if (up) up->visible = true;
    }
}

void MoreGamesPanel::endPanFun() { movePanVar = false; }

void MoreGamesPanel::linkAddFun(eng::PointerEvent& e) {
    if (!e.currentTarget) return;
    // Only link1 to link17 open anything: another number has no address.
    const auto n = numberAfter(e.currentTarget->name(), "link", kLinks);
    if (!n) return;
    // One arm is a temporary, so the expression yields a copy, which the reference keeps alive to
    // the end of the function.
    const std::string& url = linkArray.size() > static_cast<std::size_t>(*n) ? linkArray[static_cast<std::size_t>(*n)] : std::string();
    if (url.empty()) return;
    if (eng::Browser* b = runtime().services().browser) b->openUrl(url);
}

void MoreGamesPanel::closeBtnFun(eng::PointerEvent&) {
    auto* m = rootAs<MainClip>();
    eng::Clip* panel = m ? m->moreGamesPanel() : nullptr;
    if (!panel) return;
    runtime().tween(*panel, eng::TweenSpec{.seconds = 0.7, .to = {{eng::Prop::Y, 1500}}});
}

}  // namespace game
