/*
 * Steps a pretend full-screen advert from Idle through Loading to Showing and back, by
 * requestFullscreen, showFullscreen and press in that order; a call out of turn changes nothing.
 * The banner is apart from this and, once shown, stays.
 */
#include "simulated_ads.hpp"

#include "engine/log.hpp"

namespace sdlhost {

SimulatedAds::SimulatedAds(Config config, std::function<double()> clock)
    : config_(std::move(config)), clock_(std::move(clock)) {}

void SimulatedAds::showBanner(const std::string& unitId) {
    if (unitId.empty()) {
        if (!saidNoBanner_) eng::logWarning("adverts", "no banner unit id; no banner is shown");
        saidNoBanner_ = true;
        return;
    }
    bannerShown_ = true;
    bannerUnit_ = unitId;
}

// Loading also covers an advert that is ready: with loadMs 500, one requested at 1000 can be shown
// from 1500 on.
bool SimulatedAds::fullscreenReady() const { return state_ == State::Loading && clock_() >= readyAt_; }

void SimulatedAds::showFullscreen() {
    if (!fullscreenReady()) return;
    state_ = State::Showing;
    ++shownCount;
}

void SimulatedAds::requestFullscreen(const std::string& unitId) {
    if (state_ != State::Idle) return;  // one advert loads or shows at a time
    if (unitId.empty()) {
        // Every won phase asks again; once is enough to know.
        if (!saidNoFullscreen_) eng::logWarning("adverts", "no full-screen unit id; the request is ignored");
        saidNoFullscreen_ = true;
        return;
    }
    state_ = State::Loading;
    fullscreenUnit_ = unitId;
    readyAt_ = clock_() + config_.loadMs;
}

bool SimulatedAds::press() {
    // False tells the caller that the press is still free for the game.
    if (state_ != State::Showing) return false;
    state_ = State::Idle;
    return true;
}

SimulatedAds::PixelRect SimulatedAds::bannerRect(int w, int h) { return {(w - 320) / 2, h - 50, 320, 50}; }

}  // namespace sdlhost
