#pragma once
// Services for tests and simulation: they record what the game asked for.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/seeded_random.hpp"
#include "engine/services.hpp"

namespace headless {

class RecordingSound : public eng::SoundService {
public:
    struct Play {
        std::string sound;
        int loops;
        int channel;
    };
    int play(const std::string& sound, int loops) override;
    void stopAll() override;

    std::vector<Play> plays;          // every play, in order
    std::vector<Play> playing;        // plays since the last stopAll
    int stopAllCount = 0;
    // How many of `sound` are playing now.
    int playingCount(const std::string& sound) const;

private:
    int nextChannel_ = 1;
};

class MemoryRecord : public eng::RecordStore {
public:
    std::optional<eng::RecordValue> get(const std::string& key) const override;
    void set(const std::string& key, eng::RecordValue v) override;
    bool flush() override;

    // What a restart of the game would read: only what was flushed.
    void restart() { live_ = flushed_; }
    const std::map<std::string, eng::RecordValue>& flushed() const { return flushed_; }
    const std::map<std::string, eng::RecordValue>& live() const { return live_; }
    std::optional<eng::RecordValue> flushedValue(const std::string& key) const;
    int flushCount = 0;
    bool failFlush = false;  // a full disk, say

private:
    std::map<std::string, eng::RecordValue> live_, flushed_;
};

class MemoryRecordService : public eng::RecordService {
public:
    eng::RecordStore& open(const std::string& name) override { return stores_[name]; }
    MemoryRecord& store(const std::string& name) { return stores_[name]; }
    void restart() {
        for (auto& [n, s] : stores_) s.restart();
    }

private:
    std::map<std::string, MemoryRecord> stores_;
};

class RecordingAds : public eng::AdService {
public:
    void showBanner(const std::string& unitId) override {
        ++bannerShows;
        bannerUnit = unitId;
    }
    bool fullscreenReady() const override { return ready; }
    void showFullscreen() override {
        ++fullscreenShows;
        ready = false;
    }
    void requestFullscreen(const std::string& unitId) override {
        ++fullscreenRequests;
        requestUnit = unitId;
    }

    bool ready = false;
    int bannerShows = 0, fullscreenShows = 0, fullscreenRequests = 0;
    std::string bannerUnit, requestUnit;  // the unit ids of the last banner and request
};

class RecordingBrowser : public eng::Browser {
public:
    void openUrl(const std::string& url) override { opened.push_back(url); }
    std::vector<std::string> opened;
};

class HeadlessApp : public eng::AppService {
public:
    void exit() override { ++exits; }
    void keepAwake(bool on) override { awake = on; }
    void setDisplay(const eng::DisplaySetup& d) override {
        display = d;
        ++displaySets;
    }
    int exits = 0;
    bool awake = false;
    eng::DisplaySetup display;
    int displaySets = 0;
};

// Seeded uniform numbers; a test can also line up exact values to come first.
class ScriptedRandom : public eng::SeededRandom {
public:
    using SeededRandom::SeededRandom;
    double next() override;
    void script(std::initializer_list<double> values) { queue_.insert(queue_.end(), values); }
    void script(double v) { queue_.push_back(v); }
    std::size_t draws = 0;

private:
    std::deque<double> queue_;
};

}  // namespace headless
