// The record file as the game finds it on the disk: any bytes at all. Reading never throws, keeps
// only values read whole, quotes the damage briefly, and what it kept writes out and reads back
// the same, through the file store as through the text alone. The store is given a size limit
// near the input's own size, so that files just under, at and just over it are tried all the
// time: one over it is set aside unread, and a save always fits it.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log.hpp"
#include "platform/sdl/record_file.hpp"
#include "platform/sdl/record_format.hpp"
#include "scratch.hpp"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const sdlhost::ParsedRecord parsed = sdlhost::parseRecord(text);
    check(parsed.fault.size() < 400);

    // What was kept is a good record of its own.
    const std::string written = sdlhost::formatRecord(parsed.values);
    const sdlhost::ParsedRecord again = sdlhost::parseRecord(written);
    check(again.fault.empty());
    check(again.values == parsed.values);

    // The same bytes as a file: the store holds what the text gave, tells damage once, and a
    // save of it reads back whole with nothing left beside it. The limit lies from 8 bytes under
    // the input's size to 8 over, by its last byte, and leaves room for the value saved below.
    const std::size_t limit = std::max<std::size_t>(64, size == 0 ? 0 : size - std::min<std::size_t>(size, 8) + data[size - 1] % 17);
    const bool over = size > limit;
    const auto dir = fuzzing::scratchDir() / "record";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directory(dir);
    fuzzing::writeFile(dir / "levels.json", reinterpret_cast<const char*>(data), size);
    std::vector<std::string> log;
    eng::LogCapture capture([&log](std::string_view l) { log.emplace_back(l); });
    auto has = [&log](std::size_t from, const char* what) {
        for (std::size_t i = from; i < log.size(); ++i)
            if (log[i].find(what) != std::string::npos) return true;
        return false;
    };
    {
        sdlhost::FileRecordService service(dir, limit);
        eng::RecordStore& store = service.open("levels");
        if (over) {
            check(log.size() == 1 && has(0, "is too large"));
            check(std::filesystem::file_size(dir / "levels.json.damaged-1") == size);
            for (const auto& [k, v] : parsed.values) check(!store.get(k));
        } else {
            for (const auto& [k, v] : parsed.values) check(store.get(k) == v);
            check(log.size() == (parsed.fault.empty() ? 0u : 1u));
        }
        store.set("strloc", 3.0);
        check(store.flush());
    }
    // What the save left out to keep within the limit it said, in a line of its own.
    const std::size_t opened = over || !parsed.fault.empty() ? 1 : 0;
    check(log.size() == opened || (log.size() == opened + 1 && has(opened, "without")));
    const bool leftOut = log.size() > opened;
    check(std::filesystem::file_size(dir / "levels.json") <= limit);
    for (const std::string& l : log) check(l.size() < 1000 && eng::escapeForLog(l) == l);

    const std::size_t before = log.size();
    sdlhost::FileRecordService reopened(dir, limit);
    eng::RecordStore& store = reopened.open("levels");
    check(log.size() == before);
    check(store.get("strloc") == eng::RecordValue(3.0));
    if (!over)
        for (const auto& [k, v] : parsed.values)
            if (k != "strloc") check(store.get(k) == v || (leftOut && !store.get(k)));
    std::size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) files += e.path().filename().string().rfind("levels.json.tmp", 0) == 0;
    check(files == 0);
    return 0;
}
