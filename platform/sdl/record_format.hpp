#pragma once
// The text of a record file: one JSON object whose values are numbers and texts. Reading never
// throws: whatever the bytes, it gives the values that were read whole and says what was wrong
// with the rest. Writing gives text that reads back to the same values.
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services.hpp"

namespace sdlhost {

using RecordValues = std::map<std::string, eng::RecordValue>;

struct ParsedRecord {
    RecordValues values;
    // Empty for a good record; else what is wrong, e.g. "is damaged (...)", ready for a log line.
    std::string fault;
};

// A value followed by damage (a cut-off file, a number too large for a double) is not kept:
// only values that the next key or the end of the object shows to be whole are.
ParsedRecord parseRecord(std::string_view text);

// Numbers that JSON cannot hold (infinity, NaN) are written as null, which reads back as no
// value; bytes in texts and keys that are not UTF-8 become U+FFFD.
std::string formatRecord(const RecordValues& values);

struct FittedRecord {
    std::string text;                   // empty when the values cannot be made to fit
    std::vector<std::string> leftOut;   // the keys left out to make them fit, largest first
};

// The record's text in at most `limit` bytes: laid out for reading when that fits, else on one
// line; when even that is longer, values under the keys of `mayLeaveOut` are left out, the
// largest first, until the rest fits.
FittedRecord formatRecordWithin(const RecordValues& values, std::size_t limit, const std::set<std::string>& mayLeaveOut);

}  // namespace sdlhost
