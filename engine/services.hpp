#pragma once
// What the game needs from the platform. Each host implements these.
#include <optional>
#include <string>
#include <variant>

namespace eng {

class SoundService {
public:
    virtual ~SoundService() = default;
    // Plays a library sound from its start, `loops` times (1 plays it once). Returns a channel
    // id, 0 when nothing could be played.
    virtual int play(const std::string& sound, int loops) = 0;
    virtual void stopAll() = 0;
};

// A value in the local record: a number or a text.
using RecordValue = std::variant<double, std::string>;

class RecordStore {
public:
    virtual ~RecordStore() = default;
    virtual std::optional<RecordValue> get(const std::string& key) const = 0;  // absent: nullopt
    virtual void set(const std::string& key, RecordValue v) = 0;
    // Makes every value set so far survive a restart. False when that failed.
    virtual bool flush() = 0;
};

class RecordService {
public:
    virtual ~RecordService() = default;
    // The named store, opened on first use; lives as long as the service.
    virtual RecordStore& open(const std::string& name) = 0;
};

// The unit ids are the game's settings; the service shows and loads what it is given.
class AdService {
public:
    virtual ~AdService() = default;
    virtual void showBanner(const std::string& unitId) = 0;
    virtual bool fullscreenReady() const = 0;
    virtual void showFullscreen() = 0;
    virtual void requestFullscreen(const std::string& unitId) = 0;
};

class Browser {
public:
    virtual ~Browser() = default;
    virtual void openUrl(const std::string& url) = 0;
};

struct DisplaySetup {
    bool topLeft = false;
    bool exactFit = false;
    bool fullScreen = false;
};

class AppService {
public:
    virtual ~AppService() = default;
    virtual void exit() = 0;
    virtual void keepAwake(bool on) = 0;
    virtual void setDisplay(const DisplaySetup& d) = 0;
};

// Uniform random numbers in [0, 1).
class Random {
public:
    virtual ~Random() = default;
    virtual double next() = 0;
    virtual void seed(unsigned long long s) = 0;
};

struct Services {
    SoundService* sound = nullptr;
    RecordService* record = nullptr;
    AdService* ads = nullptr;
    Browser* browser = nullptr;
    AppService* app = nullptr;
    Random* random = nullptr;
};

}  // namespace eng
