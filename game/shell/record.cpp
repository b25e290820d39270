// The local record "levels": the chosen language, the open levels, the ratings, the kiss score
// and the playing time. Every value read back is checked; a damaged one keeps the field's start
// value and leaves a log line, so a broken record never stops the game.
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "engine/log.hpp"
#include "main.hpp"
#include "record_keys.hpp"

namespace game {

namespace {

// Seconds of play counted by the clock; a count read back above this is capped, so counting on
// from it cannot overflow an int in any run (the room left is more than 30 years of play). The
// counts that are only kept are not counted on, so they need no such room.
constexpr int kMaxCount = 1'000'000'000;

// The value for a log line; a long text is cut short.
std::string describe(const eng::RecordValue& v) {
    const auto* s = std::get_if<std::string>(&v);
    if (!s) return std::to_string(std::get<double>(v));
    std::string out = "\"";
    if (s->size() > 80) {
        out.append(*s, 0, 80);
        out += "...\" (";
        out += std::to_string(s->size());
        out += " bytes)";
    } else {
        out += *s;
        out += '"';
    }
    return out;
}

// A stored number, or nothing when the key is absent or holds a text.
std::optional<double> numberOf(const std::optional<eng::RecordValue>& v) {
    if (!v) return std::nullopt;
    if (const auto* d = std::get_if<double>(&*v)) return *d;
    return std::nullopt;
}

bool wholeIn(double v, double lo, double hi) { return std::isfinite(v) && v == std::floor(v) && v >= lo && v <= hi; }

}  // namespace

void MainClip::readRecord() {
    if (!record_) return;
    const eng::RecordStore& store = *record_;
    auto reject = [](const std::string& key, const eng::RecordValue& v) {
        eng::logWarning("record", "ignoring " + key + " = " + describe(v) + "; kept the start value");
    };
    // A whole number in [lo, hi], else nothing (logged when something was stored).
    auto whole = [&](const std::string& key, double lo, double hi) -> std::optional<int> {
        std::optional<eng::RecordValue> v = store.get(key);
        if (!v) return std::nullopt;
        std::optional<double> d = numberOf(v);
        if (d && wholeIn(*d, lo, hi)) return static_cast<int>(*d);
        reject(key, *v);
        return std::nullopt;
    };
    // Any finite number.
    auto finite = [&](const std::string& key, double& field) {
        std::optional<eng::RecordValue> v = store.get(key);
        if (!v) return;
        std::optional<double> d = numberOf(v);
        if (d && std::isfinite(*d)) field = *d;
        else reject(key, *v);
    };
    // A count of seconds: the fraction is cut, and a count above `cap` is capped there rather than
    // thrown away, since it stands for real play.
    auto count = [&](const std::string& key, int& field, int cap, const char* why) {
        std::optional<eng::RecordValue> v = store.get(key);
        if (!v) return;
        std::optional<double> d = numberOf(v);
        if (!d || !std::isfinite(*d) || *d <= -2147483648.0) {
            reject(key, *v);
            return;
        }
        double seconds = std::trunc(*d);
        if (seconds > cap) {
            eng::logWarning("record", key + " = " + describe(*v) + " is more than " + why + "; capped at " + std::to_string(cap));
            seconds = cap;
        }
        field = static_cast<int>(seconds);
    };

    if (auto n = whole(record_keys::kLanguage, 1, kLanguageCount)) language_ = *n;
    // Only a name the picker shows: anything else would stand in the title's box as it is.
    if (auto v = store.get(record_keys::kLanguageName)) {
        const auto* s = std::get_if<std::string>(&*v);
        if (s && languageByPickerName(assets_.languages, *s)) pickedLanguageName_ = *s;
        else reject(record_keys::kLanguageName, *v);
    }
    if (auto n = whole(record_keys::kFlagFrame, 1, kLanguageCount)) pickedFlagFrame_ = *n;
    if (auto n = whole(record_keys::kOpenLevels, 1, 33)) openLevels_ = *n;
    finite(record_keys::kKissScore, kissScore_);
    for (std::size_t i = 0; i < keptScores_.size(); ++i) finite(record_keys::kKeptScores[i], keptScores_[i]);
    count(record_keys::kTotalSeconds, totalSeconds_, kMaxCount, "a count of seconds can be");
    // Counts that play never changes go back as they were read, as far as an int holds them. In
    // the order the counts have always been read in (it is the order of their log lines).
    for (std::size_t i : {1, 0, 2})
        count(record_keys::kKeptCounts[i], keptCounts_[i], std::numeric_limits<int>::max(), "a count can hold");
    for (int i = 1; i <= 33; ++i)
        if (auto n = whole(record_keys::rating(i), 1, 4)) ratings_[static_cast<std::size_t>(i)] = *n;
}

void MainClip::saveLevelComplete() {
    if (!record_) return;
    // The unlock rule: a stored count below 30 grows to the level after the one just completed.
    if (openLevels_ < 30) {
        if (auto v = record_->get(record_keys::kOpenLevels)) {
            std::optional<double> d = numberOf(v);
            if (d && wholeIn(*d, 1, 33)) openLevels_ = *d;
            else eng::logWarning("record", std::string("ignoring ") + record_keys::kOpenLevels + " = " + describe(*v));
        }
        if (openLevels_ < pickedLevel_ + 1) openLevels_ = pickedLevel_ + 1;
        record_->set(record_keys::kOpenLevels, openLevels_);
    }
    for (int i = 1; i <= 33; ++i) record_->set(record_keys::rating(i), static_cast<double>(ratings_[static_cast<std::size_t>(i)]));
    flushRecord();
}

void MainClip::saveScores() {
    if (!record_) return;
    // Durable only with the next flush.
    record_->set(record_keys::kKissScore, kissScore_);
    for (std::size_t i = 0; i < keptScores_.size(); ++i) record_->set(record_keys::kKeptScores[i], keptScores_[i]);
    record_->set(record_keys::kTotalSeconds, static_cast<double>(totalSeconds_));
    for (std::size_t i = 0; i < keptCounts_.size(); ++i) record_->set(record_keys::kKeptCounts[i], static_cast<double>(keptCounts_[i]));
}

void MainClip::clearRatings() { ratings_.fill(1); }

void MainClip::flushRecord() {
    if (record_ && !record_->flush()) eng::logError("record", "the record could not be saved");
}

}  // namespace game
