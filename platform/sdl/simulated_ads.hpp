#pragma once
// A stand-in for a mobile advertising service: a 320 by 50 banner at the bottom centre of the
// screen and full-screen adverts that become ready a few seconds after a request and, once shown,
// cover the screen until tapped. Nothing here waits: readiness is a matter of the clock. The game
// gives the unit ids; without one nothing is shown, and that is said once.
#include <functional>
#include <string>

#include "engine/services.hpp"

namespace sdlhost {

class SimulatedAds : public eng::AdService {
public:
    enum class State { Idle, Loading, Showing };

    struct Config {
        double loadMs = 4000;       // from a request to a ready full-screen advert
    };

    // `clock` gives the time in milliseconds.
    SimulatedAds(Config config, std::function<double()> clock);

    // The game's side.
    void showBanner(const std::string& unitId) override;
    bool fullscreenReady() const override;
    void showFullscreen() override;
    void requestFullscreen(const std::string& unitId) override;

    // The host's side.
    bool bannerShown() const { return bannerShown_; }
    const std::string& bannerUnit() const { return bannerUnit_; }      // the unit shown
    const std::string& fullscreenUnit() const { return fullscreenUnit_; }  // the unit loading or shown
    bool covering() const { return state_ == State::Showing; }
    // A press while a full-screen advert covers the screen closes it and goes no further.
    // False when nothing covers the screen (the press is the game's).
    bool press();
    State state() const { return state_; }
    const Config& config() const { return config_; }

    struct PixelRect {
        int x, y, w, h;
    };
    // The banner in device pixels on a screen of w by h pixels.
    static PixelRect bannerRect(int w, int h);

    int shownCount = 0;

private:
    Config config_;
    std::function<double()> clock_;
    State state_ = State::Idle;
    double readyAt_ = 0;
    bool bannerShown_ = false;
    std::string bannerUnit_, fullscreenUnit_;
    bool saidNoBanner_ = false, saidNoFullscreen_ = false;
};

}  // namespace sdlhost
