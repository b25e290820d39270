// The time to the first frame of `lagoonette --windowed` against a plain SDL program that opens a
// window and a renderer and presents once (sdl-first-frame): from starting the process to the end
// of its first present, where the same preloaded library notes the time and stops it. The two
// run in turn, and the figure is the median of the pairwise ratios, so a machine whose speed
// drifts still compares like with like.
//   bench_startup [--runs N] [GAME]      (GAME: another build's lagoonette to time instead)
// Without a display it uses SDL's offscreen video driver.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "child_process.hpp"

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

bool set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 15;
    std::string game = LAGOONETTE_BIN;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc) {
            runs = std::clamp(std::atoi(argv[++i]), 1, 200);
        } else if (!a.empty() && a[0] != '-') {
            game = a;
        } else {
            std::fprintf(stderr, "usage: bench_startup [--runs N] [GAME]\n");
            return 2;
        }
    }
    std::string tmpl = (std::filesystem::temp_directory_path() / "lagoonette-startup-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) {
        std::perror("bench_startup: a temporary folder");
        return 1;
    }
    const std::filesystem::path dataDir = tmpl;
    std::vector<std::string> env{"LD_PRELOAD=" FIRST_PRESENT_EXIT};
    if (!set("SDL_VIDEODRIVER") && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) env.push_back("SDL_VIDEODRIVER=offscreen");
    const std::string log = (dataDir / "log.txt").string();
    const std::string stamp = (dataDir / "first_present").string();
    env.push_back("FIRST_PRESENT_TIME_FILE=" + stamp);
    // Seconds from the start of the process to the end of its first present; 0 when it never got there.
    auto firstFrame = [&](const std::vector<std::string>& args, int& status) {
        std::filesystem::remove(stamp);
        const benchproc::Finished f = benchproc::runToEnd(args, env, log);
        status = f.status;
        std::ifstream in(stamp);
        long long at = 0;
        return f.ran && (in >> at) && at > f.startNs ? static_cast<double>(at - f.startNs) * 1e-9 : 0.0;
    };
    const std::vector<std::string> gameArgs{game, "--windowed", "--data-dir", dataDir.string()};
    const std::vector<std::string> plainArgs{SDL_FIRST_FRAME_BIN};

    std::vector<double> gameTimes, plainTimes, ratios;
    bool failed = false;
    for (int i = -1; i < runs && !failed; ++i) {  // run -1 warms the caches and is not counted
        int gameStatus = 0, plainStatus = 0;
        const double g = firstFrame(gameArgs, gameStatus);
        const double p = firstFrame(plainArgs, plainStatus);
        if (g <= 0 || p <= 0) {
            std::fprintf(stderr, "bench_startup: %s showed no frame (exit status %d)\n", g > 0 ? "sdl-first-frame" : game.c_str(), g > 0 ? plainStatus : gameStatus);
            failed = true;
        } else if (i >= 0) {
            gameTimes.push_back(g);
            plainTimes.push_back(p);
            ratios.push_back(g / p);
        }
    }
    if (failed) {  // what the programs said, for the reason
        std::ifstream in(log);
        std::fprintf(stderr, "%s", std::string(std::istreambuf_iterator<char>(in), {}).c_str());
    }
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    if (failed) return 1;
    std::sort(ratios.begin(), ratios.end());
    std::printf("first frame, median of %d runs: lagoonette --windowed %.1f ms, sdl-first-frame %.1f ms\n", runs,
                median(gameTimes) * 1e3, median(plainTimes) * 1e3);
    std::printf("lagoonette / plain SDL: %.2f (pairs from %.2f to %.2f; target at most 1.5)\n", median(ratios), ratios.front(), ratios.back());
    return 0;
}
