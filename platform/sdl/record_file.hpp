#pragma once
// The local record kept as one JSON file per named store. A flush writes a fresh temporary file
// beside it (created exclusively, under a name of its own), syncs it and renames it over the old
// one, so a crash leaves either the old or the new record. A file that was read but is damaged is
// set aside under another name and the store keeps the values it could read. A file that cannot
// be read now (no permission, an I/O error) is left untouched: the store then lives in memory
// for the run and no flush writes over it.
//
// A file larger than the limit is set aside unread, as damage is: a real record is under 2 KB.
// A save keeps within the limit too: should the values it would write not fit, those read from
// the file that this run never wrote are left out, the largest first, and the save says so.
//
// Two games may share one folder. A save holds an advisory lock (flock) on its temporary file
// until the file has replaced the record, and a game that starts removes only the temporary
// files it can lock: those of saves that ended without finishing. The last save to finish wins.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/services.hpp"

namespace sdlhost {

// The most a record file may hold, in bytes.
inline constexpr std::size_t kRecordSizeLimit = 1 << 20;

// Called by a save while it holds its temporary file written, synced and locked, just before the
// file replaces the record: for tests of what another game may do meanwhile.
using WhileSavingFn = std::function<void(const std::filesystem::path& temporary)>;

class FileRecordStore : public eng::RecordStore {
public:
    // `file` empty: the values live in memory only and a flush keeps nothing.
    explicit FileRecordStore(std::filesystem::path file, std::size_t sizeLimit = kRecordSizeLimit, WhileSavingFn whileSaving = {});

    std::optional<eng::RecordValue> get(const std::string& key) const override;
    void set(const std::string& key, eng::RecordValue v) override;
    bool flush() override;

    const std::filesystem::path& file() const { return file_; }

private:
    void load();
    void setAside(const std::string& why);
    void leaveUnread(const std::string& why);
    void removeLeftovers() const;

    std::filesystem::path file_;
    std::size_t sizeLimit_;
    WhileSavingFn whileSaving_;
    std::map<std::string, eng::RecordValue> values_;
    std::set<std::string> written_;  // keys set by this run
    bool unread_ = false;  // the file could not be read: never write over it
};

class FileRecordService : public eng::RecordService {
public:
    // `dir` empty: every store is kept in memory only.
    explicit FileRecordService(std::filesystem::path dir, std::size_t sizeLimit = kRecordSizeLimit);

    eng::RecordStore& open(const std::string& name) override;
    // Flushes every store opened so far; false when one of them failed.
    bool flushAll();

    // The file that holds the named store.
    std::filesystem::path fileOf(const std::string& name) const;

    // Given to every store opened from now on.
    void setWhileSaving(WhileSavingFn fn) { whileSaving_ = std::move(fn); }

private:
    std::filesystem::path dir_;
    std::size_t sizeLimit_;
    WhileSavingFn whileSaving_;
    std::map<std::string, std::unique_ptr<FileRecordStore>> stores_;
};

}  // namespace sdlhost
