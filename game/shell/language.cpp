#include "main.hpp"

namespace game {

void main::getLanguage() {}
void main::locText(eng::TextField*, const std::string&) {}
void main::resetfun() {}
void main::referstring() {}
void main::startfunloc() {}
void main::over_fun(eng::PointerEvent&) {}
void main::out_fun(eng::PointerEvent&) {}
void main::click_fun(eng::PointerEvent&) {}
void main::loadcook() {}

}  // namespace game
