#pragma once
// The local record kept as one JSON file per named store. A flush writes a fresh temporary file
// beside it (created exclusively, under a name of its own), syncs it and renames it over the old
// one, so a crash leaves either the old or the new record. A file that was read but is damaged is
// set aside under another name and the store keeps the values it could read. A file that cannot
// be read now (no permission, an I/O error) is left untouched: the store then lives in memory
// for the run and no flush writes over it.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/services.hpp"

namespace sdlhost {

class FileRecordStore : public eng::RecordStore {
public:
    // `file` empty: the values live in memory only and a flush keeps nothing.
    explicit FileRecordStore(std::filesystem::path file);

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
    std::map<std::string, eng::RecordValue> values_;
    bool unread_ = false;  // the file could not be read: never write over it
};

class FileRecordService : public eng::RecordService {
public:
    // `dir` empty: every store is kept in memory only.
    explicit FileRecordService(std::filesystem::path dir);

    eng::RecordStore& open(const std::string& name) override;
    // Flushes every store opened so far; false when one of them failed.
    bool flushAll();

    // The file that holds the named store.
    std::filesystem::path fileOf(const std::string& name) const;

private:
    std::filesystem::path dir_;
    std::map<std::string, std::unique_ptr<FileRecordStore>> stores_;
};

}  // namespace sdlhost
