// Frame times around screen changes in the window program, full screen on a virtual X display
// (Xvfb) at 1920x1080 and at 1280x720: clicks through the title, the instructions, the level
// select, level 1, its home button and "yes", twice, each a few seconds after the one before.
// Frame times are the gaps between presents (noted by a preloaded library, present_clicks), a
// click counted from its press (a level starts on the press). The figure is the worst frame
// within 1.5 s after any click against the median frame of the run; beside it, the first frame
// after each click, and the worst frame in the 1.5 s before any click, where nothing changes:
// what the machine's own jitter gives. The games named (another build's lagoonette, to compare)
// run in turn, at each size on one display.
//   bench_screen_changes [--runs N] [GAME...]
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <thread>
#include <vector>

#include "child_process.hpp"

namespace {

namespace fs = std::filesystem;

// Stage points of the buttons the route presses, as laid out (assets/layout, level_table.json).
// The title takes no press while it comes in (4.7 s).
constexpr const char* kClicks =
    "5500 560 450\n"   // the title's play button: the instructions
    "2500 805 580\n"   // the instructions' next button: the level select
    "2500 310 262\n"   // level 1's button
    "4000 68 61\n"     // the level's home button: its dialog comes in
    "2000 522 532\n"   // the dialog's yes: back to the title
    "5500 560 450\n"
    "2500 805 580\n"
    "2500 310 262\n"
    "4000 68 61\n"
    "2000 522 532\n"
    "2500\n";
constexpr double kAfterClickMs = 1500;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A virtual X display of w by h, up for as long as this lives.
struct VirtualDisplay {
    pid_t pid = 0;
    std::string name;
    VirtualDisplay(int w, int h) {
        for (int n = 77; n < 140 && name.empty(); ++n) {
            const std::string number = std::to_string(n);
            const fs::path socket = fs::path("/tmp/.X11-unix") / ("X" + number), lock = fs::path("/tmp") / (".X" + number + "-lock");
            if (fs::exists(socket) || fs::exists(lock)) continue;
            std::string display(1, ':');
            display += number;
            const std::string screen = std::to_string(w) + "x" + std::to_string(h) + "x24";
            std::vector<std::string> args{"/usr/bin/Xvfb", display, "-screen", "0", screen, "-nolisten", "tcp"};
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            posix_spawn_file_actions_t fa;
            posix_spawn_file_actions_init(&fa);
            posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
            posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
            const int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
            posix_spawn_file_actions_destroy(&fa);
            if (rc != 0) return;
            // Up when its socket shows; at most five seconds.
            for (int i = 0; i < 100 && !fs::exists(socket); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (fs::exists(socket)) name = display;
            else stop();
        }
    }
    void stop() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        pid = 0;
    }
    ~VirtualDisplay() { stop(); }
};

struct Figures {
    double medianMs = 0, worstMs = 0;
    std::vector<double> worstAfterClick;  // per click, ms
    std::vector<double> firstAfterClick;  // the frame of the new screen (or dialog), per click
    double worstBeforeMs = 0;             // in the 1.5 s before any click, where nothing changes: what the machine alone gives
    bool ok = false;
};

Figures measure(const std::string& game, const std::string& display, const fs::path& dir) {
    Figures f;
    const fs::path times = dir / "times.txt", clicks = dir / "clicks.txt", log = dir / "log.txt";
    std::ofstream(clicks) << kClicks;
    fs::remove(times);
    fs::remove_all(dir / "data");
    fs::create_directories(dir / "data");
    const std::vector<std::string> env{"DISPLAY=" + display, "LD_PRELOAD=" PRESENT_CLICKS, "PRESENT_CLICKS_FILE=" + clicks.string(),
                                       "PRESENT_TIMES_FILE=" + times.string(), "SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=x11"};
    const benchproc::Finished run = benchproc::runToEnd({game, "--assets", LAGOONETTE_ASSET_DIR, "--data-dir", (dir / "data").string()}, env, log.string());
    std::ifstream in(times);
    std::vector<long long> frames, presses;
    std::string kind;
    long long t = 0;
    while (in >> kind >> t) (kind == "frame" ? frames : presses).push_back(t);
    if (!run.ran || frames.size() < 10 || presses.size() != 10) return f;
    // The frames from the first click on: the start-up is not a screen change.
    std::vector<double> gaps;
    for (std::size_t i = 1; i < frames.size(); ++i)
        if (frames[i - 1] >= presses.front()) gaps.push_back(static_cast<double>(frames[i] - frames[i - 1]) * 1e-6);
    f.medianMs = median(gaps);
    auto gapMs = [&](std::size_t i) { return static_cast<double>(frames[i] - frames[i - 1]) * 1e-6; };
    for (long long r : presses) {
        double worst = 0, first = 0;
        for (std::size_t i = 1; i < frames.size(); ++i) {
            const double after = static_cast<double>(frames[i] - r) * 1e-6;
            if (after > 0 && after <= kAfterClickMs) {
                if (first == 0) first = gapMs(i);
                worst = std::max(worst, gapMs(i));
            } else if (after <= 0 && after > -kAfterClickMs && frames[i - 1] >= presses.front()) {
                f.worstBeforeMs = std::max(f.worstBeforeMs, gapMs(i));
            }
        }
        f.worstAfterClick.push_back(worst);
        f.firstAfterClick.push_back(first);
        f.worstMs = std::max(f.worstMs, worst);
    }
    f.ok = true;
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 2;
    std::vector<std::string> games;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc) runs = std::clamp(std::atoi(argv[++i]), 1, 50);
        else if (!a.empty() && a[0] != '-') games.push_back(a);
        else return std::fprintf(stderr, "usage: bench_screen_changes [--runs N] [GAME...]\n"), 2;
    }
    if (games.empty()) games.push_back(LAGOONETTE_BIN);
    if (!fs::exists("/usr/bin/Xvfb")) return std::fprintf(stderr, "bench_screen_changes: needs Xvfb (scripts/setup installs it)\n"), 1;
    std::string tmpl = (fs::temp_directory_path() / "lagoonette-screens-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) return std::perror("bench_screen_changes: a temporary folder"), 1;
    const fs::path dir = tmpl;
    std::printf("route: title, instructions, level select, level 1, home, yes, twice; ");
    std::printf("frame times as gaps between presents; worst within %.1f s of a press / median\n", kAfterClickMs / 1000);
    int failed = 0;
    for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{1280, 720}}) {
        VirtualDisplay display(w, h);
        if (display.name.empty()) {
            std::fprintf(stderr, "bench_screen_changes: Xvfb did not start\n");
            failed = 1;
            break;
        }
        std::vector<std::vector<Figures>> all(games.size());
        for (int r = 0; r < runs; ++r)
            for (std::size_t g = 0; g < games.size(); ++g) {
                Figures f = measure(games[g], display.name, dir);
                if (!f.ok) {
                    std::ifstream in(dir / "log.txt");
                    std::fprintf(stderr, "bench_screen_changes: %s did not finish the route\n%s", games[g].c_str(),
                                 std::string(std::istreambuf_iterator<char>(in), {}).c_str());
                    failed = 1;
                    continue;
                }
                all[g].push_back(f);
            }
        for (std::size_t g = 0; g < games.size(); ++g)
            for (const Figures& f : all[g]) {
                std::printf("%dx%d %s: median %.1f ms, worst after a click %.1f ms: %.2fx (target at most 1.35)\n", w, h, games[g].c_str(),
                            f.medianMs, f.worstMs, f.worstMs / f.medianMs);
                std::printf("  worst per click:");
                for (double c : f.worstAfterClick) std::printf(" %.0f", c);
                std::printf("; the first frame after each:");
                for (double c : f.firstAfterClick) std::printf(" %.0f", c);
                std::printf("\n  where nothing changes (the 1.5 s before a click), worst %.1f ms: %.2fx\n", f.worstBeforeMs, f.worstBeforeMs / f.medianMs);
            }
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    return failed;
}
