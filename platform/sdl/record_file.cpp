#include "record_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace sdlhost {

namespace fs = std::filesystem;
using nlohmann::json;

void logToStderr(std::string_view line) { std::cerr << line << '\n'; }

namespace {

std::string errnoText() { return std::strerror(errno); }

// Writes all of `data` to `fd`; false (errno set) on failure.
bool writeAll(int fd, const std::string& data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Makes a rename inside `dir` durable.
void syncDir(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

FileRecordStore::FileRecordStore(fs::path file, LogFn log) : file_(std::move(file)), log_(std::move(log)) {
    if (!file_.empty()) load();
}

void FileRecordStore::load() {
    std::error_code ec;
    if (!fs::exists(file_, ec)) {
        if (ec) log_("record: cannot look for " + file_.string() + " (" + ec.message() + "); starting with an empty record");
        return;  // a first start
    }
    std::ifstream in;
    if (!fs::is_directory(file_, ec)) in.open(file_, std::ios::binary);
    std::stringstream buf;
    if (in) buf << in.rdbuf();
    if (!in.is_open() || in.bad()) {
        setAside("cannot be read");
        return;
    }
    json doc;
    try {
        doc = json::parse(buf.str());
    } catch (const json::parse_error& e) {
        setAside(std::string("is damaged (") + e.what() + ")");
        return;
    }
    if (!doc.is_object()) {
        setAside("is damaged (not a JSON object)");
        return;
    }
    std::string bad;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const json& v = it.value();
        if (v.is_number()) values_[it.key()] = v.get<double>();
        else if (v.is_string()) values_[it.key()] = v.get<std::string>();
        else if (!v.is_null()) bad += (bad.empty() ? "" : ", ") + it.key();
        // null is a value that was never set
    }
    if (!bad.empty()) {
        // The good values stay; the file is kept as it was for whoever wants to look.
        setAside("holds values that are neither numbers nor texts (" + bad + ")");
    }
}

void FileRecordStore::setAside(const std::string& why) {
    std::error_code ec;
    fs::path aside;
    for (int n = 1; n < 10000; ++n) {
        fs::path candidate = file_;
        candidate += ".damaged-" + std::to_string(n);
        if (!fs::exists(candidate, ec)) {
            aside = candidate;
            break;
        }
    }
    std::string kept;
    if (!aside.empty()) {
        fs::rename(file_, aside, ec);
        kept = ec ? "; it could not be set aside (" + ec.message() + ")" : "; the old file is kept as " + aside.string();
    }
    const std::string start = values_.empty() ? "starting with an empty record" : "keeping the values it could read";
    log_("record: " + file_.string() + " " + why + "; " + start + kept);
}

std::optional<eng::RecordValue> FileRecordStore::get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void FileRecordStore::set(const std::string& key, eng::RecordValue v) { values_[key] = std::move(v); }

bool FileRecordStore::flush() {
    if (file_.empty()) return true;
    json doc = json::object();
    for (const auto& [k, v] : values_) {
        if (const double* d = std::get_if<double>(&v)) {
            // JSON has no infinity or NaN: such a value is kept as absent.
            if (std::isfinite(*d)) doc[k] = *d;
            else doc[k] = nullptr;
        } else {
            doc[k] = std::get<std::string>(v);
        }
    }
    const std::string text = doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";

    const fs::path dir = file_.parent_path();
    std::error_code ec;
    fs::create_directories(dir, ec);
    fs::path tmp = file_;
    tmp += ".tmp";
    auto fail = [&](const std::string& what) {
        log_("record: cannot save " + file_.string() + ": " + what);
        ::unlink(tmp.c_str());
        return false;
    };
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot create " + tmp.string() + " (" + errnoText() + ")");
    if (!writeAll(fd, text) || ::fsync(fd) != 0) {
        std::string e = errnoText();
        ::close(fd);
        return fail("cannot write " + tmp.string() + " (" + e + ")");
    }
    if (::close(fd) != 0) return fail("cannot write " + tmp.string() + " (" + errnoText() + ")");
    if (::rename(tmp.c_str(), file_.c_str()) != 0) return fail("cannot replace it (" + errnoText() + ")");
    syncDir(dir);
    return true;
}

FileRecordService::FileRecordService(fs::path dir, LogFn log) : dir_(std::move(dir)), log_(std::move(log)) {}

fs::path FileRecordService::fileOf(const std::string& name) const {
    if (dir_.empty()) return {};
    // The name is the game's own ("levels"); anything that could leave the folder is replaced.
    std::string safe;
    for (char c : name) safe += (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-') ? c : '_';
    if (safe.empty()) safe = "_";
    return dir_ / (safe + ".json");
}

eng::RecordStore& FileRecordService::open(const std::string& name) {
    auto& slot = stores_[name];
    if (!slot) slot = std::make_unique<FileRecordStore>(fileOf(name), log_);
    return *slot;
}

bool FileRecordService::flushAll() {
    bool ok = true;
    for (auto& [name, store] : stores_) ok = store->flush() && ok;
    return ok;
}

}  // namespace sdlhost
