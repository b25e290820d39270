/*
 * Stops man(1) on frame 9 after the record, if that clip exists.
 */
#include "game/levels/level12.hpp"

namespace game {

void level12::afterRecordWritten() {
    if (eng::Clip* w = man(1)) w->gotoAndStop(9);
}

}  // namespace game
