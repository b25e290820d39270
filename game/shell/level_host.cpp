/*
 * Passes a level's requests straight on to the main clip's methods and private fields, which it
 * reaches as a friend. It keeps no state beyond a reference to that clip, so a change made through
 * one call shows in the next. Callers get the host from levelHostOf, which must be checked for
 * null.
 */
#include "game/shell/level_host.hpp"

#include "game/levels/level_template.hpp"
#include "game/shell/main.hpp"

namespace game {

bool LevelHost::muted() const { return main_.muted_; }
void LevelHost::toggleMute(eng::Clip& muteSwitch) { main_.toggleMute(muteSwitch); }
void LevelHost::stopSound() { main_.stopSound(); }
void LevelHost::startMusic() { main_.startMusic(); }
bool LevelHost::inBackground() const { return main_.inBackground_; }
void LevelHost::offerFullscreenAdvert() { main_.offerFullscreenAdvert(); }

void LevelHost::addKissPoint() { main_.kissScore_ += 1; }
double LevelHost::kissScore() const { return main_.kissScore_; }
void LevelHost::addPlaySecond() { main_.totalSeconds_ += 1; }
void LevelHost::holdTotalClock() { main_.totalClockHeld_ = true; }
bool LevelHost::totalClockHeld() const { return main_.totalClockHeld_; }

void LevelHost::savePhaseScore() { main_.saveScores(); }

// `ratings_` has 34 slots, so level 33 with rating 3 sets ratings_[33], while level 34 or a rating
// of 0 changes no slot. The save runs in either case, and after the assignment, so that it sees
// the new rating.
void LevelHost::completeLevel(int level, int rating) {
    if (level >= 1 && level < static_cast<int>(main_.ratings_.size()) && rating != 0)
        main_.ratings_[static_cast<std::size_t>(level)] = rating;
    main_.saveLevelComplete();
}

eng::Clip* LevelHost::levelContainer() const { return main_.levelContainer(); }
eng::Clip* LevelHost::timeUpBanner() const { return main_.timeUpBanner(); }
eng::Clip* LevelHost::completePanel() const { return main_.completePanel(); }
eng::Clip* LevelHost::failedPanel() const { return main_.failedPanel(); }
LevelTemplate* LevelHost::levelOnPage() const { return main_.level_.get(); }

void LevelHost::toTitle() { main_.gotoAndStop("start"); }
void LevelHost::toLevelSelect() { main_.gotoAndStop("select_page"); }
void LevelHost::startRewardScene() { main_.startRewardScene(); }

LevelHost* levelHostOf(const eng::Clip& c) {
    auto* m = c.rootAs<MainClip>();
    return m ? &m->levelHost() : nullptr;
}

}  // namespace game
