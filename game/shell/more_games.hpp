#pragma once
// The more-games panel: a list of 17 store links that scrolls by the height of one link under two
// pulsing arrows, and a close button that slides the whole panel off the bottom of the screen.
#include <string>
#include <vector>

#include "engine/registry.hpp"

namespace game {

class MoreGamesPanel : public eng::Clip {
public:
    MoreGamesPanel(eng::Runtime& rt, const eng::Symbol& symbol);

    static constexpr int kLinks = 17;
    static constexpr double kStep = 162;       // one link's height in the list
    // The card's window onto the list, around the panel's origin: a link shows only while it is
    // inside (give or take a few units), so that the list never spills over the card.
    static constexpr double kWindowHalfHeight = 230;
    static constexpr double kWindowSlack = 4;

    bool movePanVar = false;                   // a scroll move of the list is running
    std::vector<std::string> linkArray;        // [0] empty, [N] the address link N opens

    void upFun(eng::PointerEvent& e);
    void downFun(eng::PointerEvent& e);
    void endPanFun();
    void linkAddFun(eng::PointerEvent& e);
    void closeBtnFun(eng::PointerEvent& e);

private:
    void setUp();
    void showLinksInWindow();
    void scrollTo(double y);
};

}  // namespace game
