#include "record_file.hpp"

#include "engine/log.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "record_format.hpp"

namespace sdlhost {

namespace fs = std::filesystem;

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

FileRecordStore::FileRecordStore(fs::path file) : file_(std::move(file)) {
    if (!file_.empty()) load();
}

namespace {

// The whole file behind `fd`; false (errno set) when a read fails.
bool readAll(int fd, std::string& out) {
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return true;
        out.append(buf, static_cast<std::size_t>(n));
    }
}

}  // namespace

void FileRecordStore::load() {
    struct stat st {};
    if (::stat(file_.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) removeLeftovers();  // a first start
        else leaveUnread("cannot be looked at (" + errnoText() + ")");
        return;
    }
    // A folder or anything else that is not a file stands in the way of every save.
    if (!S_ISREG(st.st_mode)) {
        setAside("cannot be read (it is not a file)");
        removeLeftovers();
        return;
    }
    // Not blocking: should a pipe have taken the file's place since, the open still returns.
    int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        leaveUnread("cannot be read (" + errnoText() + ")");
        return;
    }
    std::string text, readError;
    if (::fstat(fd, &st) != 0 || !readAll(fd, text)) readError = errnoText();
    else if (!S_ISREG(st.st_mode)) readError = "it is no longer a file";
    ::close(fd);
    if (!readError.empty()) {
        leaveUnread("cannot be read (" + readError + ")");
        return;
    }
    ParsedRecord parsed = parseRecord(text);
    values_ = std::move(parsed.values);
    // The file is kept as it was for whoever wants to look; the values read whole stay.
    if (!parsed.fault.empty()) setAside(parsed.fault);
    removeLeftovers();
}

void FileRecordStore::setAside(const std::string& why) {
    std::error_code ec;
    fs::path aside;
    for (int n = 1; n < 10000; ++n) {
        fs::path candidate = file_;
        candidate += ".damaged-" + std::to_string(n);
        if (!fs::exists(fs::symlink_status(candidate, ec))) {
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
    eng::logWarning("record", "" + file_.string() + " " + why + "; " + start + kept);
}

void FileRecordStore::leaveUnread(const std::string& why) {
    unread_ = true;
    eng::logWarning("record", "" + file_.string() + " " + why + "; it is left as it is, and this run's record is kept in memory only");
}

// Temporary files that an interrupted flush of an earlier run left behind. Only plain files by
// the names this store gives them go; a link or a folder by such a name stays where it is.
void FileRecordStore::removeLeftovers() const {
    const std::string prefix = file_.filename().string() + ".tmp";
    std::error_code ec;
    for (fs::directory_iterator it(file_.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const bool ours = name == prefix || (name.size() == prefix.size() + 7 && name.compare(0, prefix.size() + 1, prefix + "-") == 0);
        std::error_code kind;
        if (ours && it->symlink_status(kind).type() == fs::file_type::regular) ::unlink(it->path().c_str());
    }
}

std::optional<eng::RecordValue> FileRecordStore::get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void FileRecordStore::set(const std::string& key, eng::RecordValue v) { values_[key] = std::move(v); }

bool FileRecordStore::flush() {
    if (file_.empty()) return true;
    if (unread_) {
        eng::logError("record", "not saving " + file_.string() + ": it could not be read at start and is left as it is");
        return false;
    }
    const std::string text = formatRecord(values_);

    const fs::path dir = file_.parent_path();
    std::error_code ec;
    fs::create_directories(dir, ec);
    // A name of its own, created exclusively: nothing already there, link or not, is written to.
    std::string tmp = file_.string() + ".tmp-XXXXXX";
    int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) {
        eng::logError("record", "cannot save " + file_.string() + ": cannot create a temporary file beside it (" + errnoText() + ")");
        return false;
    }
    auto fail = [&](const std::string& what) {
        eng::logError("record", "cannot save " + file_.string() + ": " + what);
        ::unlink(tmp.c_str());
        return false;
    };
    if (!writeAll(fd, text) || ::fsync(fd) != 0) {
        std::string e = errnoText();
        ::close(fd);
        return fail("cannot write " + tmp + " (" + e + ")");
    }
    if (::close(fd) != 0) return fail("cannot write " + tmp + " (" + errnoText() + ")");
    if (::rename(tmp.c_str(), file_.c_str()) != 0) return fail("cannot replace it (" + errnoText() + ")");
    syncDir(dir);
    return true;
}

FileRecordService::FileRecordService(fs::path dir) : dir_(std::move(dir)) {}

fs::path FileRecordService::fileOf(const std::string& name) const {
    if (dir_.empty()) return {};
    // The name is the game's own ("levels"); anything that could leave the folder is replaced.
    std::string safe;
    for (char c : name) safe += (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-') ? c : '_';
    if (safe.empty()) safe.push_back('_');
    safe += ".json";
    return dir_ / safe;
}

eng::RecordStore& FileRecordService::open(const std::string& name) {
    auto& slot = stores_[name];
    if (!slot) slot = std::make_unique<FileRecordStore>(fileOf(name));
    return *slot;
}

bool FileRecordService::flushAll() {
    bool ok = true;
    for (auto& [name, store] : stores_) ok = store->flush() && ok;
    return ok;
}

}  // namespace sdlhost
