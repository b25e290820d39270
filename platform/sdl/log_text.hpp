#pragma once
// Log lines that are safe to show on a terminal, whatever went into them: a path, a file's bytes,
// a library's message. A control byte or a byte that is not part of well-formed UTF-8 would move
// the cursor, recolour the screen or garble the rest of the line; each is written as an escape
// instead, and everything else is left as it is.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace sdlhost {

using LogFn = std::function<void(std::string_view)>;

// Writes the line, escaped, to stderr.
void logToStderr(std::string_view line);

// `text` with each control byte (below 0x20, and 0x7F) and each byte of an ill-formed UTF-8
// sequence written as \xNN, and each C1 control character (U+0080 to U+009F) as \u00NN. A
// backslash stays as it is, so escaping a second time changes nothing.
std::string escapeForLog(std::string_view text);

// `text` escaped, at most about `max` bytes of it, cut between characters and marked when
// shortened: "... (N bytes in all)".
std::string excerptForLog(std::string_view text, std::size_t max = 160);

}  // namespace sdlhost
