// The local record "levels": the chosen language, the open levels, the ratings, the kiss score
// and the playing time. Every value read back is checked; a damaged one keeps the field's start
// value and leaves a log line, so a broken record never stops the game.
#include <cmath>
#include <optional>
#include <string>

#include "main.hpp"

namespace game {

namespace {

// Seconds of play counted by the clock; a count read back above this is capped, so counting on
// from it cannot overflow an int in any run (the room left is more than 30 years of play).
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

void main::readRecord() {
    if (!sharedObj) return;
    const eng::RecordStore& store = *sharedObj;
    auto reject = [this](const std::string& key, const eng::RecordValue& v) {
        runtime().log("record: ignoring " + key + " = " + describe(v) + "; kept the start value");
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
    // Any finite number; an int field cuts the fraction, so it must also fit an int.
    auto finite = [&](const std::string& key, double& field, bool asInt) {
        std::optional<eng::RecordValue> v = store.get(key);
        if (!v) return;
        std::optional<double> d = numberOf(v);
        if (d && std::isfinite(*d) && (!asInt || std::fabs(*d) < 2147483648.0)) field = asInt ? std::trunc(*d) : *d;
        else reject(key, *v);
    };
    auto counter = [&](const std::string& key, int& field) {
        double d = field;
        finite(key, d, true);
        if (d > kMaxCount) {
            runtime().log("record: " + key + " = " + describe(d) + " is more than a count of seconds can be; capped at " + std::to_string(kMaxCount));
            d = kMaxCount;
        }
        field = static_cast<int>(d);
    };

    if (auto n = whole("strloc", 1, 33)) strloc = *n;
    if (auto v = store.get("loc1")) {
        if (const auto* s = std::get_if<std::string>(&*v)) loc1 = *s;
        else reject("loc1", *v);
    }
    if (auto n = whole("loc2", 1, 33)) loc2 = *n;
    if (auto n = whole("selectCnt", 1, 33)) selectCnt = *n;
    finite("levelScore", levelScore, false);
    finite("levelScore1", levelScore1, false);
    finite("levelScore2", levelScore2, false);
    finite("levelScore3", levelScore3, false);
    counter("tcount", tcount);
    counter("tcount2", tcount2);
    counter("tcount1", tcount1);
    counter("tcount3", tcount3);
    for (int i = 1; i <= 33; ++i)
        if (auto n = whole("rate" + std::to_string(i), 1, 4)) rate[static_cast<std::size_t>(i)] = *n;
}

void main::inFun() {
    if (!sharedObj) return;
    // The unlock rule: a stored count below 30 grows to the level after the one just completed.
    if (selectCnt < 30) {
        if (auto v = sharedObj->get("selectCnt")) {
            std::optional<double> d = numberOf(v);
            if (d && wholeIn(*d, 1, 33)) selectCnt = *d;
            else runtime().log("record: ignoring selectCnt = " + describe(*v));
        }
        if (selectCnt < nos + 1) selectCnt = nos + 1;
        sharedObj->set("selectCnt", selectCnt);
    }
    for (int i = 1; i <= 33; ++i) sharedObj->set("rate" + std::to_string(i), static_cast<double>(rate[static_cast<std::size_t>(i)]));
    flushRecord();
}

void main::incFun() {
    if (!sharedObj) return;
    // Durable only with the next flush.
    sharedObj->set("levelScore", levelScore);
    sharedObj->set("levelScore1", levelScore1);
    sharedObj->set("levelScore2", levelScore2);
    sharedObj->set("levelScore3", levelScore3);
    sharedObj->set("tcount", static_cast<double>(tcount));
    sharedObj->set("tcount1", static_cast<double>(tcount1));
    sharedObj->set("tcount2", static_cast<double>(tcount2));
    sharedObj->set("tcount3", static_cast<double>(tcount3));
}

void main::refre() { rate.fill(1); }

void main::flushRecord() {
    if (sharedObj && !sharedObj->flush()) runtime().log("record: the record could not be saved");
}

}  // namespace game
