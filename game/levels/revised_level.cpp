/*
 * Builds one level's data by joining its own scene spots to the settings shared by every caller;
 * fields not set here keep LevelData's own defaults.
 */
#include "game/levels/revised_level.hpp"

namespace game {

LevelData revisedLevelData(int number, const LevelLayout& layout) {
    LevelData d;
    d.number = number;
    d.tryFrame = 10;
    d.phases = revisedPhaseTable();
    d.coupleSpot = layout.couple;
    d.heartSpot = layout.heart;
    d.heartRise = layout.heartRise;
    d.cueSpots = layout.cues;
    d.thresholds = {1, 5, 10};
    d.watcherReset = true;
    d.busyWatcher = true;
    d.extraLifeOnTop = true;
    d.tappedHitDisarmed = true;
    return d;
}

}  // namespace game
