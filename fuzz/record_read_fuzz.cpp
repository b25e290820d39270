// The record file as the game finds it on the disk: any bytes at all. Reading never throws, keeps
// only values read whole, quotes the damage briefly, and what it kept writes out and reads back
// the same, through the file store as through the text alone.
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
    // save of it reads back whole with nothing left beside it.
    const auto dir = fuzzing::scratchDir() / "record";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directory(dir);
    fuzzing::writeFile(dir / "levels.json", reinterpret_cast<const char*>(data), size);
    std::vector<std::string> log;
    eng::LogCapture capture([&log](std::string_view l) { log.emplace_back(l); });
    {
        sdlhost::FileRecordService service(dir);
        eng::RecordStore& store = service.open("levels");
        for (const auto& [k, v] : parsed.values) check(store.get(k) == v);
        check(log.size() == (parsed.fault.empty() ? 0u : 1u));
        for (const std::string& l : log) check(l.size() < 1000);
        store.set("strloc", 3.0);
        check(store.flush());
    }
    sdlhost::FileRecordService reopened(dir);
    eng::RecordStore& store = reopened.open("levels");
    check(log.size() == (parsed.fault.empty() ? 0u : 1u));
    check(store.get("strloc") == eng::RecordValue(3.0));
    for (const auto& [k, v] : parsed.values)
        if (k != "strloc") check(store.get(k) == v);
    std::size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) files += e.path().filename().string().rfind("levels.json.tmp", 0) == 0;
    check(files == 0);
    return 0;
}
