#include "game/shell/level_host.hpp"

#include "game/levels/level_template.hpp"
#include "game/shell/main.hpp"

namespace game {

bool LevelHost::muted() const { return main_.muted; }
void LevelHost::toggleMute(eng::Clip& muteSwitch) { main_.toggleMute(muteSwitch); }
void LevelHost::stopSound() { main_.stopSound(); }
void LevelHost::startMusic() { main_.startMusic(); }
bool LevelHost::inBackground() const { return main_.inBackground; }
void LevelHost::offerFullscreenAdvert() { main_.offerFullscreenAdvert(); }

void LevelHost::addKissPoint() { main_.kissScore += 1; }
double LevelHost::kissScore() const { return main_.kissScore; }
void LevelHost::addPlaySecond() { main_.totalSeconds += 1; }
void LevelHost::holdTotalClock() { main_.totalClockHeld = true; }
bool LevelHost::totalClockHeld() const { return main_.totalClockHeld; }

void LevelHost::savePhaseScore() { main_.saveScores(); }

void LevelHost::completeLevel(int level, int rating) {
    if (level >= 1 && level < static_cast<int>(main_.ratings.size()) && rating != 0)
        main_.ratings[static_cast<std::size_t>(level)] = rating;
    main_.saveLevelComplete();
}

eng::Clip* LevelHost::levelContainer() const { return main_.levelContainer(); }
eng::Clip* LevelHost::timeUpBanner() const { return main_.timeUpBanner(); }
eng::Clip* LevelHost::completePanel() const { return main_.completePanel(); }
eng::Clip* LevelHost::failedPanel() const { return main_.failedPanel(); }
LevelTemplate* LevelHost::levelOnPage() const { return main_.level.get(); }

void LevelHost::toTitle() { main_.gotoAndStop("start"); }
void LevelHost::toLevelSelect() { main_.gotoAndStop("select_page"); }
void LevelHost::startRewardScene() { main_.startRewardScene(); }

LevelHost* levelHostOf(const eng::Clip& c) {
    auto* m = c.rootAs<MainClip>();
    return m ? &m->levelHost() : nullptr;
}

}  // namespace game
