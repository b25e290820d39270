#include "game/levels/end_pose_level.hpp"

namespace game {

void EndPoseLevel::afterRecordWritten() {
    if (eng::Clip* w = watcher(1)) w->gotoAndStop(9);
}

}  // namespace game
