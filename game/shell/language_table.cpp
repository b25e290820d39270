/*
 * Finds display texts in language tables held as plain text, one `key=text|rest` entry per line,
 * and trims and checks such tables. The other lookups rest on findText, which scans the table from
 * the top on each call and caches nothing. cutLongTexts returns a copy of a table with its long
 * texts shortened, while tableFault puts into words why a table cannot be used.
 */
#include "language_table.hpp"

#include <algorithm>

namespace game {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

// The first matching line wins: for key `IDS_TR_YES=`, the line `IDS_TR_YES=Yes|note` gives `Yes`.
// A key with nothing after it gives an empty string, which differs from nullopt for no match.
std::optional<std::string> findText(std::string_view table, std::string_view key) {
    if (table.substr(0, kByteOrderMark.size()) == kByteOrderMark) table.remove_prefix(kByteOrderMark.size());
    // An empty key would otherwise match a line that starts with '|'.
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
    return std::nullopt;
}

// `limit` counts bytes, not characters. A shortened line also loses its '|' and what follows it.
std::string cutLongTexts(std::string table, std::size_t limit, std::vector<CutText>& cut) {
    std::string out;
    std::size_t at = 0;
    if (std::string_view(table).substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        out = kByteOrderMark;
        at = kByteOrderMark.size();
    }
    while (at < table.size()) {
        std::size_t end = table.find('\n', at);
        end = end == std::string::npos ? table.size() : end;
        const std::string_view line(table.data() + at, end - at);
        const std::size_t eq = line.find('=');
        const std::size_t textEnd = std::min(line.find('|'), line.size());
        // The order of these tests matters: the unsigned subtraction would wrap if '=' were
        // missing or stood after '|'.
        if (line.substr(0, 2) == "//" || eq == std::string_view::npos || eq > textEnd || textEnd - eq - 1 <= limit) {
            out.append(line);
        } else {
            // With limit 5, `K=abcdé|x` has 6 text bytes: stop starts at 7, the second byte of é,
            // and steps back to 6, leaving `K=abcd`.
            std::size_t stop = eq + 1 + limit;
            while (stop > eq + 1 && (static_cast<unsigned char>(line[stop]) & 0xC0) == 0x80) --stop;  // inside a character
            out.append(line.substr(0, stop));
            if (!line.empty() && line.back() == '\r') out += '\r';  // the line ends as the table's others do
            cut.push_back({std::string(line.substr(0, eq)), textEnd - eq - 1});
        }
        if (end < table.size()) out += '\n';
        at = end + 1;
    }
    return out;
}

std::string lookupText(std::string_view table, std::string_view key) { return findText(table, key).value_or(""); }

// A carriage return counts as blank, so an empty entry in a CRLF table shows nothing.
bool showsSomething(std::string_view text) { return text.find_first_not_of(" \t\r\n") != std::string_view::npos; }

namespace {

// Well-formed UTF-8 without NUL bytes: no overlong forms, no surrogates, nothing past U+10FFFF.
bool isUtf8Text(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == 0) return false;
        if (c < 0x80) {
            ++i;
            continue;
        }
        int more = 0;
        unsigned lo = 0x80, hi = 0xBF;  // the range of the byte after the lead byte
        // C0 and C1 match no branch, as they could only begin overlong forms. ED A0 80, a
        // surrogate, fails because A0 is above the narrowed 9F.
        if (c >= 0xC2 && c <= 0xDF) more = 1;
        else if (c == 0xE0) more = 2, lo = 0xA0;
        else if (c == 0xED) more = 2, hi = 0x9F;
        else if (c >= 0xE1 && c <= 0xEF) more = 2;
        else if (c == 0xF0) more = 3, lo = 0x90;
        else if (c == 0xF4) more = 3, hi = 0x8F;
        else if (c >= 0xF1 && c <= 0xF3) more = 3;
        else return false;
        if (s.size() - i <= static_cast<std::size_t>(more)) return false;  // cut off
        for (int k = 1; k <= more; ++k) {
            const unsigned char b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if (b < (k == 1 ? lo : 0x80) || b > (k == 1 ? hi : 0xBF)) return false;
        }
        i += static_cast<std::size_t>(more) + 1;
    }
    return true;
}

}  // namespace

// An empty result means no fault. Missing keys are gathered into one message without their final
// '=': `A=` and `B=` give "has no text for A, B".
std::string tableFault(std::string_view table, const std::vector<std::string>& keys) {
    if (table.substr(0, kByteOrderMark.size()) == kByteOrderMark) table.remove_prefix(kByteOrderMark.size());
    if (!showsSomething(table)) return "is empty";
    if (!isUtf8Text(table)) return "is not UTF-8 text";
    std::string missing;
    for (const std::string& k : keys) {
        std::optional<std::string> t = findText(table, k);
        if (!t || !showsSomething(*t)) missing += (missing.empty() ? "" : ", ") + k.substr(0, k.size() - (!k.empty() && k.back() == '=' ? 1 : 0));
    }
    return missing.empty() ? "" : "has no text for " + missing;
}

}  // namespace game
