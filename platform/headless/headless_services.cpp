/*
 * Keeps sound calls and record values in memory for later inspection, and lets queued numbers take
 * the place of random draws.
 */
#include "headless_services.hpp"

#include <algorithm>

namespace headless {

int RecordingSound::play(const std::string& sound, int loops) {
    Play p{sound, loops, nextChannel_++};
    // The full history; the list below holds only what was started since the last stopAll().
    plays.push_back(p);
    playing.push_back(p);
    return p.channel;
}

void RecordingSound::stopAll() {
    ++stopAllCount;
    playing.clear();
}

int RecordingSound::playingCount(const std::string& sound) const {
    return static_cast<int>(std::count_if(playing.begin(), playing.end(), [&](const Play& p) { return p.sound == sound; }));
}

std::optional<eng::RecordValue> MemoryRecord::get(const std::string& key) const {
    auto it = live_.find(key);
    if (it == live_.end()) return std::nullopt;
    return it->second;
}

void MemoryRecord::set(const std::string& key, eng::RecordValue v) { live_[key] = std::move(v); }

bool MemoryRecord::flush() {
    ++flushCount;
    if (failFlush) return false;
    // Reached only on success, so a failed flush leaves the earlier copy here while get() already
    // returns the new values.
    flushed_ = live_;
    return true;
}

std::optional<eng::RecordValue> MemoryRecord::flushedValue(const std::string& key) const {
    auto it = flushed_.find(key);
    if (it == flushed_.end()) return std::nullopt;
    return it->second;
}

double ScriptedRandom::next() {
    ++draws;
    // Queued numbers leave the seeded sequence where it was: with two queued, the third call gets
    // its next number.
    if (!queue_.empty()) {
        double v = queue_.front();
        queue_.pop_front();
        return v;
    }
    return SeededRandom::next();
}

}  // namespace headless
