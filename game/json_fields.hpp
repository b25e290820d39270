#pragma once
// For the strict readers of the game's JSON files: a field that the reader does not know is a typo
// to report by its name, not something to ignore.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace game {

// The first field of the object `j` that is none of `known`; nothing when all are known or `j` is
// no object.
inline std::optional<std::string> unknownField(const nlohmann::json& j, std::initializer_list<std::string_view> known) {
    if (!j.is_object()) return std::nullopt;
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool found = false;
        for (std::string_view k : known) found = found || it.key() == k;
        if (!found) return it.key();
    }
    return std::nullopt;
}

}  // namespace game
