#pragma once
// Text lookup in one language table: UTF-8 bytes that begin with a byte-order mark, one
// "KEY=text" line per text, "//" comment lines and blank lines anywhere.
#include <string>
#include <string_view>

namespace game {

// The text of `keyWithEquals` ("IDS_TR_NEXT=") in `table`: everything after the "=" up to the
// end of the line or its first "|", spaces (and a carriage return before the line feed) kept.
// A line matches when it begins with the key and holds it nowhere later; the first such line
// wins. No matching line gives the empty text.
std::string lookupText(std::string_view table, std::string_view keyWithEquals);

}  // namespace game
