// The record as the game writes it: any keys and texts (UTF-8 or not) and any numbers (infinity
// and NaN too). What is written always reads back as a good record; every key and text that is
// UTF-8 with a finite number or a text comes back exactly, and impossible numbers come back as
// no value. Made to fit a size limit, the text keeps within it and leaves out only values that
// may go, and only when the whole does not fit.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/sdl/record_format.hpp"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

bool isUtf8(const std::string& s) {
    try {
        (void)nlohmann::json(s).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const unsigned limitShare = in.ConsumeIntegral<std::uint8_t>();  // of 200: the limit for the text
    sdlhost::RecordValues values;
    while (in.remaining_bytes() > 0) {
        std::string key = in.ConsumeRandomLengthString(40);
        if (in.ConsumeBool()) {
            const std::uint64_t bits = in.ConsumeIntegral<std::uint64_t>();
            double d;
            std::memcpy(&d, &bits, sizeof d);
            values[key] = in.ConsumeBool() ? d : static_cast<double>(static_cast<std::int64_t>(bits));
        } else {
            values[key] = in.ConsumeRandomLengthString(60);
        }
    }
    const std::string text = sdlhost::formatRecord(values);
    const sdlhost::ParsedRecord back = sdlhost::parseRecord(text);
    check(back.fault.empty());

    // Keys that are not UTF-8 are written with U+FFFD and may then meet another key: only a
    // record whose keys are all UTF-8 is compared key by key.
    bool keysUtf8 = true;
    for (const auto& [k, v] : values) keysUtf8 = keysUtf8 && isUtf8(k);

    // Within a limit from nothing to a little more than the text laid out for reading; the
    // values under keys of an odd length may be left out.
    const std::size_t limit = text.size() * limitShare / 200;
    std::set<std::string> mayGo;
    sdlhost::RecordValues mustStay;
    for (const auto& [k, v] : values) {
        if (k.size() % 2) mayGo.insert(k);
        else mustStay[k] = v;
    }
    const sdlhost::FittedRecord fitted = sdlhost::formatRecordWithin(values, limit, mayGo);
    if (text.size() <= limit) check(fitted.text == text && fitted.leftOut.empty());
    if (fitted.text.empty()) {
        check(!sdlhost::formatRecordWithin(mustStay, limit, {}).text.size());
    } else {
        check(fitted.text.size() <= limit);
        const sdlhost::ParsedRecord fit = sdlhost::parseRecord(fitted.text);
        check(fit.fault.empty());
        const std::set<std::string> gone(fitted.leftOut.begin(), fitted.leftOut.end());
        check(gone.size() == fitted.leftOut.size());
        for (const std::string& k : gone) check(mayGo.count(k) == 1);
        if (keysUtf8)
            for (const auto& [k, v] : back.values) check(gone.count(k) ? !fit.values.count(k) : fit.values.count(k) && fit.values.at(k) == v);
    }
    if (!keysUtf8) return 0;
    for (const auto& [k, v] : values) {
        auto it = back.values.find(k);
        if (const double* d = std::get_if<double>(&v)) {
            if (std::isfinite(*d)) check(it != back.values.end() && it->second == v);
            else check(it == back.values.end());
        } else {
            const std::string& s = std::get<std::string>(v);
            check(it != back.values.end() && std::holds_alternative<std::string>(it->second));
            if (isUtf8(s)) check(it->second == v);
        }
    }
    std::size_t finiteOrText = 0;
    for (const auto& [k, v] : values) finiteOrText += !std::holds_alternative<double>(v) || std::isfinite(std::get<double>(v));
    check(back.values.size() == finiteOrText);
    return 0;
}
