// The level select: 33 level buttons with their stars on five pages of a sliding strip.
#include <array>
#include "engine/log.hpp"
#include <string>

#include "main.hpp"
#include "name_number.hpp"

namespace game {

namespace {

// Where the strip stands for each page, and which levels each page holds.
constexpr std::array<double, 6> kPageX = {0, -65, -1500, -3000, -4300, -5750};
constexpr double kStripY = -15;

int pageOfLevel(int level) {
    if (level <= 8) return 1;
    if (level <= 14) return 2;
    if (level <= 22) return 3;
    if (level <= 30) return 4;
    return 5;
}

}  // namespace

void MainClip::selectPageScript() {
    disarmTitleText();
    stop();
    // The stars follow the rating slots on every entry, closed levels included.
    for (int i = 1; i <= 33; ++i) {
        const std::string n = std::to_string(i);
        if (eng::Clip* star = find("comm.comlevel.leve" + n + ".star" + n)) star->gotoAndStop(ratings_[static_cast<std::size_t>(i)]);
    }
    totalClockHeld_ = false;
    if (eng::Clip* sw = getChildByName("mute_mc")) {
        sw->on(eng::PointerKind::Press, this, &MainClip::onMutePressed);
        sw->pointerLook = true;
        if (!muted_) {
            sw->gotoAndStop(1);
        } else {
            stopSound();
            sw->gotoAndStop(2);
        }
    }
    for (int i = 1; i <= 33 && i <= openLevels_; ++i) {
        eng::Clip* b = find("comm.comlevel.leve" + std::to_string(i));
        if (!b) continue;
        b->gotoAndStop(2);
        b->on(eng::PointerKind::Press, this, &MainClip::onLevelPicked);
        b->on(eng::PointerKind::RollOver, this, &MainClip::onLevelButtonOver);
        b->on(eng::PointerKind::RollOut, this, &MainClip::onLevelButtonOut);
        b->pointerLook = true;
    }
    if (eng::Clip* b = getChildByName("playAgain")) {
        b->on(eng::PointerKind::Press, this, &MainClip::onPlayAgain);
        b->pointerLook = true;
    }
    // Page by count: a count below 31 shows the page that holds the last open level.
    if (openLevels_ >= 1 && openLevels_ <= 30) {
        const int page = pageOfLevel(static_cast<int>(openLevels_));
        showPage(page);
        // The mark of page 5 stays as the last pick left it.
        for (int p = 1; p <= 4; ++p) pageMarks_[static_cast<std::size_t>(p)] = p == page;
    }
    // Page by marks: the page of the last picked level; the last page marked decides.
    for (int p = 1; p <= 5; ++p)
        if (pageMarks_[static_cast<std::size_t>(p)]) showPage(p);
    for (const char* name : {"nextlevel", "prevlevel"})
        if (eng::Clip* b = getChildByName(name)) b->pointerLook = true;
    if (eng::Clip* b = getChildByName("nextlevel")) b->on(eng::PointerKind::Press, this, &MainClip::onEarlierPage);
    if (eng::Clip* b = getChildByName("prevlevel")) b->on(eng::PointerKind::Press, this, &MainClip::onLaterPage);
}

void MainClip::showPage(int page) {
    if (eng::Clip* strip = find("comm.comlevel")) {
        strip->x = kPageX[static_cast<std::size_t>(page)];
        strip->y = kStripY;
    }
    if (eng::Clip* b = getChildByName("nextlevel")) b->visible = page != 1;
    if (eng::Clip* b = getChildByName("prevlevel")) b->visible = page != 5;
}

void MainClip::onLevelPicked(eng::PointerEvent& e) {
    if (!e.currentTarget) return;
    // "leve12" is level 12; a name out of range picks nothing.
    std::optional<int> n = numberAfter(e.currentTarget->name(), "leve", 33);
    if (!n) {
        eng::logWarning("level select", "no level in the name " + e.currentTarget->name());
        return;
    }
    pickedLevel_ = *n;
    levelToPlay_ = pickedLevel_;
    const int page = pageOfLevel(levelToPlay_);
    for (int p = 1; p <= 5; ++p) pageMarks_[static_cast<std::size_t>(p)] = p == page;
    gotoAndStop("gamepage1");
}

void MainClip::onLevelButtonOver(eng::PointerEvent& e) {
    eng::Clip* b = e.currentTarget;
    if (!b) return;
    b->filters = {buttonGlow_};
    b->scaleX += 0.01;
    b->scaleY = b->scaleX + 0.01;
}

void MainClip::onLevelButtonOut(eng::PointerEvent& e) {
    eng::Clip* b = e.currentTarget;
    if (!b) return;
    b->filters.clear();
    b->scaleX -= 0.01;
    b->scaleY = b->scaleX - 0.01;
}

// The page buttons slide only from a page's exact spot, so a press while the strip moves does nothing.
void MainClip::onEarlierPage(eng::PointerEvent&) {
    eng::Clip* strip = find("comm.comlevel");
    if (!strip) return;
    for (int p = 2; p <= 5; ++p)
        if (strip->x == kPageX[static_cast<std::size_t>(p)]) {
            slideTo(kPageX[static_cast<std::size_t>(p - 1)], p - 1 != 1, true);
            return;
        }
}

void MainClip::onLaterPage(eng::PointerEvent&) {
    eng::Clip* strip = find("comm.comlevel");
    if (!strip) return;
    for (int p = 1; p <= 4; ++p)
        if (strip->x == kPageX[static_cast<std::size_t>(p)]) {
            slideTo(kPageX[static_cast<std::size_t>(p + 1)], true, p + 1 != 5);
            return;
        }
}

void MainClip::slideTo(double x, bool nextShown, bool prevShown) {
    eng::Clip* strip = find("comm.comlevel");
    if (!strip) return;
    if (eng::Clip* b = getChildByName("nextlevel")) b->visible = nextShown;
    if (eng::Clip* b = getChildByName("prevlevel")) b->visible = prevShown;
    runtime().tween(*strip, {.seconds = 1, .to = {{eng::Prop::X, x}, {eng::Prop::Y, kStripY}}});
}

void MainClip::onPlayAgain(eng::PointerEvent&) {
    stopSound();
    clearRatings();
    gotoAndStop("start");
}

}  // namespace game
