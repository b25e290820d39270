#pragma once
// The number in a clip's name after its family prefix ("lb12" -> 12, "link3" -> 3).
#include <optional>
#include <string_view>

namespace game {

// Only plain decimal digits after the prefix, and only numbers from 1 to `last`; anything else
// (another name, "lb", "lb0", "lb34", "lbx") gives nothing.
inline std::optional<int> numberAfter(std::string_view name, std::string_view prefix, int last) {
    if (name.substr(0, prefix.size()) != prefix || name.size() == prefix.size()) return std::nullopt;
    long n = 0;
    for (char ch : name.substr(prefix.size())) {
        if (ch < '0' || ch > '9') return std::nullopt;
        n = n * 10 + (ch - '0');
        if (n > last) return std::nullopt;
    }
    if (n < 1) return std::nullopt;
    return static_cast<int>(n);
}

}  // namespace game
