#include "log_text.hpp"

#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <iostream>

namespace sdlhost {

namespace {

void appendHex(std::string& out, const char* prefix, unsigned value, int digits) {
    static const char hex[] = "0123456789abcdef";
    out += prefix;
    for (int d = digits - 1; d >= 0; --d) out += hex[(value >> (4 * d)) & 0xF];
}

// Appends the first character of `text` (or the bytes of its ill-formed start), escaped as need
// be; gives how many bytes of `text` it took.
std::size_t appendOne(std::string_view text, std::string& out) {
    const auto* s = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto first = static_cast<unsigned char>(text[0]);
    if (first < 0x20 || first == 0x7F) {
        appendHex(out, "\\x", first, 2);
        return 1;
    }
    if (first < 0x80) {
        out += static_cast<char>(first);
        return 1;
    }
    // A sequence is at most four bytes long: the decoder never needs to see further.
    const std::int32_t length = static_cast<std::int32_t>(std::min<std::size_t>(text.size(), 4));
    std::int32_t i = 0;
    UChar32 c = 0;
    U8_NEXT(s, i, length, c);
    const auto taken = static_cast<std::size_t>(i);
    if (c < 0) {
        for (std::size_t k = 0; k < taken; ++k) appendHex(out, "\\x", s[k], 2);
    } else if (c <= 0x9F) {
        appendHex(out, "\\u", static_cast<unsigned>(c), 4);
    } else {
        out.append(text.data(), taken);
    }
    return taken;
}

}  // namespace

void logToStderr(std::string_view line) { std::cerr << escapeForLog(line) << '\n'; }

std::string escapeForLog(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) at += appendOne(text.substr(at), out);
    return out;
}

std::string excerptForLog(std::string_view text, std::size_t max) {
    std::string out, one;
    std::size_t at = 0;
    while (at < text.size()) {
        one.clear();
        const std::size_t taken = appendOne(text.substr(at), one);
        if (out.size() + one.size() > max) break;
        out += one;
        at += taken;
    }
    if (at < text.size()) out += "... (" + std::to_string(text.size()) + " bytes in all)";
    return out;
}

}  // namespace sdlhost
