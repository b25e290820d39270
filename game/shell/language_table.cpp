#include "language_table.hpp"

namespace game {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

std::string lookupText(std::string_view table, std::string_view key) {
    if (table.substr(0, kByteOrderMark.size()) == kByteOrderMark) table.remove_prefix(kByteOrderMark.size());
    if (key.empty()) return {};
    while (!table.empty()) {
        const std::size_t end = table.find('\n');
        std::string_view line = table.substr(0, end);
        table = end == std::string_view::npos ? std::string_view() : table.substr(end + 1);
        // Comment and blank lines never match, whatever key is asked for.
        if (line.empty() || line.substr(0, 2) == "//") continue;
        const std::string_view part = line.substr(0, line.find('|'));
        // The key must stand at the start and nowhere after it.
        if (part.rfind(key) == 0) return std::string(part.substr(key.size()));
    }
    return {};
}

}  // namespace game
