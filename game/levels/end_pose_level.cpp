/*
 * Uses the record hook to stop the first watcher's clip on frame 9.
 */
#include "game/levels/end_pose_level.hpp"

namespace game {

void EndPoseLevel::afterRecordWritten() {
    watcher(1)->gotoAndStop(9);
}

}  // namespace game
