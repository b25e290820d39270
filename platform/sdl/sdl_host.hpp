#pragma once
// The window host: runs the runtime in an SDL window (or offscreen for pictures), draws it
// stretched over the whole output, and turns SDL's events into the runtime's input and
// application events.
#include <SDL.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/runtime.hpp"
#include "engine/seeded_random.hpp"
#include "frame_clock.hpp"
#include "mixer_sound.hpp"
#include "painter.hpp"
#include "record_file.hpp"
#include "sdl_browser.hpp"
#include "simulated_ads.hpp"
#include "stretch.hpp"

namespace sdlhost {

struct HostOptions {
    bool windowed = false;        // a resizable window instead of full screen
    bool offscreen = false;       // no window: the software renderer draws into a picture
    int width = 0, height = 0;    // the window's or the picture's size; 0: the stage's
    std::filesystem::path dataDir;  // where the record lives; empty: memory only
    unsigned long long seed = 1;
    SimulatedAds::Config ads;
    std::string title = "Lagoonette";
    std::string icon;             // an SVG picture for the window's icon; empty: none
};

class SdlHost {
public:
    SdlHost(const eng::Library& library, const eng::Registry& registry, HostOptions options);
    ~SdlHost();
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // Starts SDL, opens the window or the picture, and shows the library's root clip.
    bool start(std::string& error);
    // The same, with the library and the registry the host was given filled by `load` first; for
    // a window, on another thread while the window's renderer is made, the window taking its
    // size from `shape` meanwhile. A false from `load` ends the start with its message.
    bool start(const eng::StageSettings& shape, const std::function<bool(std::string&)>& load, std::string& error);
    // Plays in real time until the game or the player ends it; returns the exit status.
    int run();
    // Flushes the record and lets go of SDL. Runs once; the destructor calls it too.
    void finish();

    // Driving by hand, with a clock that moves exactly one frame per tick.
    void tick(int n = 1);
    void advance(double ms);
    void pressAt(eng::Point p);
    void releaseAt(eng::Point p);
    void release() { releaseAt(lastPress_); }
    // The point of a clip by its path from the main clip; false when there is no such clip.
    bool pointOf(const std::string& path, eng::Point& out) const;
    void backKey();
    void activate();
    void deactivate();
    void seed(unsigned long long s) { random_.seed(s); }
    // Draws the current frame and writes it as a PNG picture.
    bool savePng(const std::string& file, std::string& error);

    // One SDL event, as the real-time loop handles it.
    void handle(const SDL_Event& e);
    void render();

    bool ended() const { return quit_; }
    bool active() const { return inactive_ == 0; }
    eng::Runtime& runtime() { return *rt_; }
    SimulatedAds& ads() { return *ads_; }
    FileRecordService& record() { return *record_; }

private:
    class App;
    enum Inactive : unsigned { FocusLost = 1, Minimised = 2, Background = 4 };
    void setInactive(unsigned reason, bool on);
    void setWindowIcon();
    void pointerDown(eng::Point stage);
    void pointerUp(eng::Point stage);
    void pointerMove(eng::Point stage);
    eng::Point fromWindow(int x, int y) const;
    eng::Point fromTouch(float x, float y) const;
    void stepClock(double realMs);

    const eng::Library& library_;
    const eng::Registry& registry_;
    HostOptions options_;
    bool sdlStarted_ = false, finished_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Surface* target_ = nullptr;  // offscreen picture
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Painter> painter_;

    std::unique_ptr<MixerSound> sound_;
    std::unique_ptr<FileRecordService> record_;
    std::unique_ptr<SimulatedAds> ads_;
    SdlBrowser browser_;
    std::unique_ptr<App> app_;
    eng::SeededRandom random_;
    std::unique_ptr<eng::Runtime> rt_;  // last: goes first, before the services it uses

    bool quit_ = false;
    unsigned inactive_ = 0;
    bool pointerHeld_ = false;
    bool swallowRelease_ = false;    // the press went to a full-screen advert
    SDL_FingerID finger_ = 0;
    bool fingerDown_ = false;
    eng::Point lastPress_;
    FrameClock clock_;
    std::vector<eng::DrawItem> items_;
    int sessionW_ = 0, sessionH_ = 0;  // the output size the session's pictures were made for
};

}  // namespace sdlhost
