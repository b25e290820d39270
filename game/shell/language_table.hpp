#pragma once
// Text lookup in one language table: UTF-8 bytes that begin with a byte-order mark, one
// "KEY=text" line per text, "//" comment lines and blank lines anywhere.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The text of `keyWithEquals` ("IDS_TR_NEXT=") in `table`: everything after the "=" up to the
// end of the line or its first "|", spaces (and a carriage return before the line feed) kept.
// A line matches when it begins with the key and holds it nowhere later; the first such line
// wins. No matching line gives the empty text.
std::string lookupText(std::string_view table, std::string_view keyWithEquals);
// The same, or nothing when no line holds the key.
std::optional<std::string> findText(std::string_view table, std::string_view keyWithEquals);

// The longest text a table gives, in bytes: the longest shipped one is a few dozen; a text of
// thousands would only cost memory and time, never show.
constexpr std::size_t kLongestText = 4096;

// A text that runs past `limit` bytes, cut at the last character boundary within them.
struct CutText {
    std::string key;          // without its "="
    std::size_t bytes = 0;    // its length before the cut
};
// `table` with every text longer than `limit` bytes cut to at most `limit` (the rest of its line,
// after a "|", goes with it); what was cut is added to `cut`.
std::string cutLongTexts(std::string table, std::size_t limit, std::vector<CutText>& cut);

// Whether a text shows anything: it holds more than spaces and line ends.
bool showsSomething(std::string_view text);

// What makes a table unfit to show, for a message: "" when it is UTF-8 text that gives every
// key in `keys` a text that shows something; else "is empty", "is not UTF-8 text" or "has no
// text for KEY, ...".
std::string tableFault(std::string_view table, const std::vector<std::string>& keys);

}  // namespace game
