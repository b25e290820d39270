/*
 * Each message is built into one escaped line and handed, under a single global lock, to the live
 * captures, else to the sink, else to stderr. Escaping walks the text one UTF-8 character at a
 * time, so a line break or broken byte in a message cannot split or garble its line. A capture
 * registers itself in the shared log when built and leaves it when destroyed. Where both locks are
 * needed, the log's is taken before the capture's.
 */
#include "log.hpp"

#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

namespace eng {

namespace {

struct CaptureLines {
    // Readers such as `has` take only this lock, so they can run while other threads log.
    mutable std::mutex mutex;
    std::vector<std::string> lines;
    std::function<void(std::string_view)> each;
};

struct Log {
    std::mutex mutex;
    LogSink sink;
    std::string program = "lagoonette";
    std::vector<CaptureLines*> captures;  // while any lives, the lines go to them instead
};

Log& theLog() {
    static Log* log = new Log;  // never destroyed: threads and exit handlers may still log
    return *log;
}

// The length of the well-formed UTF-8 sequence at `s[i]`, or 0 when it is not one.
std::size_t utf8Length(std::string_view s, std::size_t i) {
    // The cast keeps bytes from 0x80 up from turning negative where char is signed, which would
    // break the range tests.
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    std::size_t n;
    unsigned char lo = 0x80, hi = 0xBF;
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) n = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        // After E0, a second byte below A0 would spell a character that fits in two bytes; the F0
        // bound likewise rejects overlong forms, and F4 stops at U+10FFFF.
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else return 0;
    // Must come before the reads below, which would otherwise run past the end of a cut-off
    // sequence.
    if (i + n > s.size()) return 0;
    if (b(i + 1) < lo || b(i + 1) > hi) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (b(i + k) < 0x80 || b(i + k) > 0xBF) return 0;
    return n;
}

}  // namespace

const char* logLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Error: return "error";
    case LogLevel::Warning: return "warning";
    case LogLevel::Info: return "info";
    }
    return "?";
}

namespace {

void appendHex(std::string& out, const char* prefix, unsigned value, int digits) {
    static const char hex[] = "0123456789abcdef";
    out += prefix;
    // Highest digit first: 0x1b with two digits gives "1", then "b".
    for (int d = digits - 1; d >= 0; --d) out += hex[(value >> (4 * d)) & 0xF];
}

// Appends the character at `text[at]`, escaped as need be; gives how many bytes it took.
std::size_t appendOne(std::string_view text, std::size_t at, std::string& out) {
    const auto c = static_cast<unsigned char>(text[at]);
    const std::size_t n = utf8Length(text, at);
    if (n == 0 || c < 0x20 || c == 0x7F) {
        appendHex(out, "\\x", c, 2);
        // Only the bad byte is consumed, so decoding resumes at the very next one and a valid
        // character there survives.
        return 1;
    }
    if (n == 2 && c == 0xC2 && static_cast<unsigned char>(text[at + 1]) <= 0x9F) {  // a C1 control, U+0080 to U+009F
        appendHex(out, "\\u", static_cast<unsigned char>(text[at + 1]), 4);
        return 2;
    }
    out.append(text.substr(at, n));
    return n;
}

}  // namespace

std::string escapeForLog(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) at += appendOne(text, at, out);
    return out;
}

std::string excerptForLog(std::string_view text, std::size_t max) {
    std::string out, one;
    std::size_t at = 0;
    while (at < text.size()) {
        one.clear();
        const std::size_t taken = appendOne(text, at, one);
        // The limit counts escaped bytes, and the closing mark comes on top of it. With max 5,
        // "ab", a newline and "cd" stops before the four-byte \x0a and gives "ab... (5 bytes in
        // all)".
        if (out.size() + one.size() > max) break;
        out += one;
        at += taken;
    }
    if (at < text.size()) out += "... (" + std::to_string(text.size()) + " bytes in all)";
    return out;
}

void setLogSink(LogSink sink) {
    Log& l = theLog();
    std::lock_guard lock(l.mutex);
    l.sink = std::move(sink);
}

void setLogProgram(std::string program) {
    Log& l = theLog();
    std::lock_guard lock(l.mutex);
    l.program = std::move(program);
}

void log(LogLevel level, std::string_view area, std::string_view message) {
    std::string line = logLevelName(level);
    line += ": ";
    line += escapeForLog(area);
    line += ": ";
    line += escapeForLog(message);
    Log& l = theLog();
    // Held while the sink or `each` runs, so lines arrive one at a time; neither may log or create
    // or end a capture, as this mutex is not recursive.
    std::lock_guard lock(l.mutex);
    if (!l.captures.empty()) {
        for (CaptureLines* c : l.captures) {
            std::lock_guard lines(c->mutex);
            c->lines.push_back(line);
            if (c->each) c->each(line);
        }
    } else if (l.sink) l.sink(level, line);
    else std::fprintf(stderr, "%s: %s\n", l.program.c_str(), line.c_str());
}

struct LogCapture::State : CaptureLines {};

LogCapture::LogCapture() : LogCapture(nullptr) {}

LogCapture::LogCapture(std::function<void(std::string_view line)> each) : state_(new State) {
    // Set before the state is listed, since another thread may log to it at once.
    state_->each = std::move(each);
    Log& l = theLog();
    std::lock_guard lock(l.mutex);
    l.captures.push_back(state_);
}

LogCapture::~LogCapture() {
    {
        Log& l = theLog();
        std::lock_guard lock(l.mutex);
        // Taking the log's lock waits for a line being delivered; once unlisted, the state can be
        // deleted with no logger still using it.
        std::erase(l.captures, static_cast<CaptureLines*>(state_));
    }
    delete state_;
}

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard lock(state_->mutex);
    return state_->lines;
}

bool LogCapture::has(std::string_view part) const {
    std::lock_guard lock(state_->mutex);
    for (const std::string& l : state_->lines)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

std::string LogCapture::joined() const {
    std::lock_guard lock(state_->mutex);
    std::string out;
    for (const std::string& l : state_->lines) out += l + "\n";
    return out;
}

void LogCapture::clear() {
    std::lock_guard lock(state_->mutex);
    state_->lines.clear();
}

}  // namespace eng
