#include "record_file.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/log.hpp"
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

FileRecordStore::FileRecordStore(fs::path file, std::size_t sizeLimit, WhileSavingFn whileSaving)
    : file_(std::move(file)), sizeLimit_(sizeLimit), whileSaving_(std::move(whileSaving)) {
    if (!file_.empty()) load();
}

namespace {

// The file behind `fd` up to `most` bytes: a file that is longer gives its first `most` + 1, so
// that the caller sees it is too long. False (errno set) when a read fails.
bool readUpTo(int fd, std::size_t most, std::string& out) {
    char buf[65536];
    while (out.size() <= most) {
        const std::size_t left = most - out.size();  // then one byte more, to tell a longer file
        const std::size_t want = left >= sizeof buf ? sizeof buf : left + 1;
        ssize_t n = ::read(fd, buf, want);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return true;
        out.append(buf, static_cast<std::size_t>(n));
    }
    return true;
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

std::string tooLarge(std::size_t size, std::size_t limit, bool atLeast) {
    return "is too large (" + std::string(atLeast ? "more than " : "") + std::to_string(size) + " bytes; a record holds at most " +
           std::to_string(limit) + ")";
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
    bool large = false;
    if (::fstat(fd, &st) != 0) readError = errnoText();
    else if (!S_ISREG(st.st_mode)) readError = "it is no longer a file";
    else if (static_cast<std::uintmax_t>(st.st_size) > sizeLimit_) large = true;  // never read
    else if (!readUpTo(fd, sizeLimit_, text)) readError = errnoText();
    ::close(fd);
    if (!readError.empty()) {
        leaveUnread("cannot be read (" + readError + ")");
        return;
    }
    // Too large to be a record of this game: kept aside, as damage is, for whoever wants to look.
    if (large || text.size() > sizeLimit_) {
        setAside(large ? tooLarge(static_cast<std::size_t>(st.st_size), sizeLimit_, false) : tooLarge(sizeLimit_, sizeLimit_, true));
        removeLeftovers();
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

// Temporary files that a save of an earlier run left when it was cut short. Only plain files by
// the names this store gives them go, and only those no save holds locked: the save of another
// game on this folder keeps its own. A link or a folder by such a name stays where it is.
void FileRecordStore::removeLeftovers() const {
    const std::string prefix = file_.filename().string() + ".tmp";
    std::error_code ec;
    for (fs::directory_iterator it(file_.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const bool ours = name == prefix || (name.size() == prefix.size() + 7 && name.compare(0, prefix.size() + 1, prefix + "-") == 0);
        if (!ours) continue;
        const char* path = it->path().c_str();
        int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
        if (fd < 0) continue;
        // Still the file that was locked, and no other by the same name since.
        struct stat held {}, named {};
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(path, &named) == 0 &&
            sameFile(held, named))
            ::unlink(path);
        ::close(fd);
    }
}

std::optional<eng::RecordValue> FileRecordStore::get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void FileRecordStore::set(const std::string& key, eng::RecordValue v) {
    written_.insert(key);
    values_[key] = std::move(v);
}

namespace {

// A fresh temporary file beside `file`, created exclusively and locked, so that no game starting
// meanwhile takes it for a leftover; -1 (errno set) when none can be made.
int lockedTemporary(const fs::path& file, std::string& tmp) {
    // A game that starts may find the file in the moment before it is locked and remove it: then
    // its name no longer leads to it, and another is made.
    for (int attempt = 0; attempt < 8; ++attempt) {
        tmp = file.string() + ".tmp-XXXXXX";
        int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
        if (fd < 0) return -1;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR) return fd;  // no locks on this folder: saved as before
        } else {
            struct stat held {}, named {};
            if (::fstat(fd, &held) == 0 && ::lstat(tmp.c_str(), &named) == 0 && sameFile(held, named)) return fd;
        }
        ::close(fd);
        ::unlink(tmp.c_str());  // should it still be there
    }
    errno = EBUSY;
    return -1;
}

}  // namespace

bool FileRecordStore::flush() {
    if (file_.empty()) return true;
    if (unread_) {
        eng::logError("record", "not saving " + file_.string() + ": it could not be read at start and is left as it is");
        return false;
    }
    std::set<std::string> readOnly;
    for (const auto& [k, v] : values_)
        if (!written_.count(k)) readOnly.insert(k);
    const FittedRecord fitted = formatRecordWithin(values_, sizeLimit_, readOnly);
    if (fitted.text.empty()) {
        eng::logError("record", "cannot save " + file_.string() + ": the values of this run take more than the " + std::to_string(sizeLimit_) +
            " bytes a record holds");
        return false;
    }

    const fs::path dir = file_.parent_path();
    std::error_code ec;
    fs::create_directories(dir, ec);
    // A name of its own, created exclusively: nothing already there, link or not, is written to.
    std::string tmp;
    int fd = lockedTemporary(file_, tmp);
    if (fd < 0) {
        eng::logError("record", "cannot save " + file_.string() + ": cannot create a temporary file beside it (" + errnoText() + ")");
        return false;
    }
    // The lock goes with the descriptor, which stays open until the file has replaced the record.
    auto fail = [&](const std::string& what) {
        ::unlink(tmp.c_str());
        ::close(fd);
        eng::logError("record", "cannot save " + file_.string() + ": " + what);
        return false;
    };
    if (!writeAll(fd, fitted.text) || ::fsync(fd) != 0) return fail("cannot write " + tmp + " (" + errnoText() + ")");
    if (whileSaving_) whileSaving_(tmp);
    if (::rename(tmp.c_str(), file_.c_str()) != 0) return fail("cannot replace it (" + errnoText() + ")");
    ::close(fd);  // synced above: nothing is left to fail
    syncDir(dir);
    if (!fitted.leftOut.empty()) {
        std::string keys;
        for (const std::string& k : fitted.leftOut) keys += (keys.empty() ? "" : ", ") + k;
        eng::logWarning("record", "saved " + file_.string() + " without " + std::to_string(fitted.leftOut.size()) +
            " values read from it that this run never wrote, to keep it within the " + std::to_string(sizeLimit_) + " bytes a record holds (" +
            eng::excerptForLog(keys) + ")");
        for (const std::string& k : fitted.leftOut) values_.erase(k);
    }
    return true;
}

FileRecordService::FileRecordService(fs::path dir, std::size_t sizeLimit)
    : dir_(std::move(dir)), sizeLimit_(sizeLimit) {}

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
    if (!slot) slot = std::make_unique<FileRecordStore>(fileOf(name), sizeLimit_, whileSaving_);
    return *slot;
}

bool FileRecordService::flushAll() {
    bool ok = true;
    for (auto& [name, store] : stores_) ok = store->flush() && ok;
    return ok;
}

}  // namespace sdlhost
