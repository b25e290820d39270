// lagoonette-monkey: the monkey soak on the headless host (see monkey.hpp for what it does and
// what it reports). Exits 0 after a clean run, 1 on a finding (a dead end, a stopped clock, an
// exception), 2 on bad arguments or assets, 3 on a hang; a crash or a sanitizer report ends it by
// its signal, after the seed and the last events are written out.
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/library.hpp"
#include "game/game_assets.hpp"
#include "guard.hpp"
#include "monkey.hpp"

namespace {

bool count(const char* s, unsigned long long& out) {
    if (!*s || std::strspn(s, "0123456789") != std::strlen(s) || std::strlen(s) > 18) return false;
    out = std::strtoull(s, nullptr, 10);
    return true;
}

// A record fixture: one JSON object; its numbers and texts are the values, anything else is left
// out as the game's own reader leaves it.
bool readRecord(const std::string& file, std::map<std::string, eng::RecordValue>& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!in.good() && !in.eof()) return error = "cannot read " + file, false;
    if (!doc.is_object()) return error = file + " is not a JSON object", false;
    for (const auto& [key, value] : doc.items()) {
        if (value.is_number()) out[key] = value.get<double>();
        else if (value.is_string()) out[key] = value.get<std::string>();
    }
    return true;
}

int usage(const char* why) {
    if (why) std::cerr << "lagoonette-monkey: " << why << "\n";
    (why ? std::cerr : std::cout) << "usage: lagoonette-monkey [--seed N] [--ticks N] [--dead-end SECONDS] [--hang SECONDS] [--assets DIR] [--record FILE] [--trace]\n"
                 "  --seed N           the random seed; the same seed and options replay the same run (1)\n"
                 "  --ticks N          frame ticks to play, over all restarts of the game (100000)\n"
                 "  --dead-end S       virtual seconds without a new state before the dead-end check (180)\n"
                 "  --hang S           wall-clock seconds one tick may take (10)\n"
                 "  --assets DIR       the game's assets (the source tree's assets/)\n"
                 "  --record FILE      the record the game finds at its first start, a JSON object (none)\n"
                 "  --trace            print every event as it is sent\n";
    return why ? 2 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    soak::MonkeyOptions options;
    unsigned long long hang = 10, deadEnd = 180;
    std::string assetDir = GAME_SOURCE_ASSET_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (a == "--help" || a == "-h") return usage(nullptr);
        if (a == "--trace") {
            options.trace = &std::cout;
        } else if (a == "--seed" && value && count(value, options.seed)) {
            ++i;
        } else if (a == "--ticks" && value && count(value, options.ticks)) {
            ++i;
        } else if (a == "--dead-end" && value && count(value, deadEnd) && deadEnd > 0) {
            ++i;
        } else if (a == "--hang" && value && count(value, hang) && hang > 0) {
            ++i;
        } else if (a == "--assets" && value) {
            assetDir = value;
            ++i;
        } else if (a == "--record" && value) {
            std::string error;
            if (!readRecord(value, options.record, error)) {
                std::cerr << "lagoonette-monkey: " << error << "\n";
                return 2;
            }
            ++i;
        } else {
            std::string what = "not understood: " + a;
            if (value) {
                what += ' ';
                what += value;
            }
            return usage(what.c_str());
        }
    }
    options.deadEndSeconds = static_cast<double>(deadEnd);

    eng::Library library;
    game::GameAssets assets;
    std::string error;
    if (!library.loadFile(assetDir + "/library.json", error) || !game::loadGameAssets(assetDir, assets, error)) {
        std::cerr << "lagoonette-monkey: the assets in " << assetDir << " can't be used: " << error << "\n";
        return 2;
    }

    const auto start = std::chrono::steady_clock::now();
    soak::Monkey monkey(library, assets, options);
    soak::installCrashHandlers(monkey);
    bool clean;
    {
        soak::Watchdog watchdog(monkey, static_cast<double>(hang));
        clean = monkey.run();
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    monkey.printSummary(std::cout);
    std::cout << "  wall time " << wall << " s\n";
    if (!clean) {
        monkey.printFinding(std::cerr);
        return 1;
    }
    return 0;
}
