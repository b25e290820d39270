// assets/settings.json with any bytes: loading answers yes or no with a message naming the file,
// never throws, and a yes gives the 17 web addresses the game opens.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/game_assets.hpp"
#include "scratch.hpp"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

bool webAddress(const std::string& s) { return s.rfind("https://", 0) == 0 || s.rfind("http://", 0) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = (fuzzing::scratchDir() / "settings.json").string();
    fuzzing::writeFile(path, reinterpret_cast<const char*>(data), size);
    game::Settings s;
    std::string error;
    if (game::loadSettings(path, s, error)) {
        check(error.empty());
        check(!s.bannerId.empty() && !s.fullscreenId.empty() && webAddress(s.storeUrl));
        check(s.storeLinks.size() == 17);
        for (const std::string& l : s.storeLinks) check(webAddress(l));
    } else {
        check(error.rfind(path + ": ", 0) == 0);
        check(s.bannerId.empty() && s.storeLinks.empty());
    }
    return 0;
}
