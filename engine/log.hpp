#pragma once
// The game's log: one line per event, with a level, written to one sink that the host sets (the
// window program writes to stderr; tests collect the lines). Every part of the game logs through
// here, under a short area name ("record", "sound"), so that every line has the same form:
//
//     lagoonette: warning: record: cannot save ...
//
// The message is escaped on its way in (see escapeForLog), so a path or a damaged file quoted in
// a line can never forge or garble the log.
// Safe to call from any thread.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Error, Warning, Info };

// "error", "warning", "info".
const char* logLevelName(LogLevel level);

// A sink gets each line whole, without the program's name: "warning: record: cannot save ...".
using LogSink = std::function<void(LogLevel, std::string_view line)>;

// The sink for every line from now on; an empty one writes to stderr as `program`.
void setLogSink(LogSink sink);
// Lines written to stderr begin with this name ("lagoonette" unless set).
void setLogProgram(std::string program);

void log(LogLevel level, std::string_view area, std::string_view message);
inline void logError(std::string_view area, std::string_view message) { log(LogLevel::Error, area, message); }
inline void logWarning(std::string_view area, std::string_view message) { log(LogLevel::Warning, area, message); }
inline void logInfo(std::string_view area, std::string_view message) { log(LogLevel::Info, area, message); }

// `text` with each control byte (below 0x20, and 0x7F) and each byte of an ill-formed UTF-8
// sequence written as \xNN, and each C1 control character (U+0080 to U+009F) as \u00NN. A
// backslash stays as it is, so escaping a second time changes nothing.
std::string escapeForLog(std::string_view text);

// `text` escaped, at most about `max` bytes of it, cut between characters and marked when
// shortened: "... (N bytes in all)".
std::string excerptForLog(std::string_view text, std::size_t max = 160);

// Collects every line while it lives; while any capture lives, lines go to the captures and not
// to the sink (tests, tools). Captures may end in any order.
class LogCapture {
public:
    LogCapture();
    // Hands each line to `each` as well, on the thread that logged it.
    explicit LogCapture(std::function<void(std::string_view line)> each);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The lines so far, each as "level: area: message".
    std::vector<std::string> lines() const;
    // Whether any line holds `part`.
    bool has(std::string_view part) const;
    // Every line, one a line, for a failure message.
    std::string joined() const;
    void clear();

private:
    struct State;
    State* state_;
};

}  // namespace eng
