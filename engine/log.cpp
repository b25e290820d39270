#include "log.hpp"

#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

namespace eng {

namespace {

struct CaptureLines {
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
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    std::size_t n;
    unsigned char lo = 0x80, hi = 0xBF;
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) n = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else return 0;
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

std::string escapeForLog(std::string_view text) {
    static const char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const std::size_t n = utf8Length(text, i);
        if (c == '\\') {
            out += "\\\\";
            ++i;
        } else if (n == 0 || c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
            ++i;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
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
    state_->each = std::move(each);
    Log& l = theLog();
    std::lock_guard lock(l.mutex);
    l.captures.push_back(state_);
}

LogCapture::~LogCapture() {
    {
        Log& l = theLog();
        std::lock_guard lock(l.mutex);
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
