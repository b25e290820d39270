// Loaded before SDL (LD_PRELOAD) into the window program under measurement: notes the time of
// every frame presented (CLOCK_MONOTONIC, nanoseconds) and clicks through the game by a script,
// one line a click, "WAIT X Y": WAIT milliseconds after the previous click (or the first frame),
// a press at (X, Y) in stage units of a 1280 by 720 stage, its release on the next frame. A last
// line "WAIT" ends the run that long after the last click: the times go to $PRESENT_TIMES_FILE,
// a line "frame T" a frame and "click T" a press (a screen may change on the press itself), and
// the program ends.
#include <SDL.h>
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Click {
    double waitMs;
    double x, y;
    bool end;
};

struct Run {
    std::vector<Click> clicks;
    std::vector<long long> frames, presses;
    std::size_t next = 0;
    bool pressed = false;
    long long since = 0;  // the previous click's release, or the first frame
    Run() {
        const char* file = std::getenv("PRESENT_CLICKS_FILE");
        std::ifstream in(file ? file : "");
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream l(line);
            Click c{0, 0, 0, false};
            if (!(l >> c.waitMs)) continue;
            c.end = !(l >> c.x >> c.y);
            clicks.push_back(c);
        }
        frames.reserve(1 << 16);
    }
};

long long nowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

void push(SDL_Renderer* renderer, Uint32 type, double x, double y) {
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(window);
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<int>(x * w / 1280);
    e.button.y = static_cast<int>(y * h / 720);
    SDL_PushEvent(&e);
}

void finish(const Run& run) {
    if (const char* file = std::getenv("PRESENT_TIMES_FILE")) {
        if (FILE* f = std::fopen(file, "w")) {
            for (long long t : run.frames) std::fprintf(f, "frame %lld\n", t);
            for (long long t : run.presses) std::fprintf(f, "click %lld\n", t);
            std::fclose(f);
        }
    }
    _exit(0);
}

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    static Run run;
    if (!real) _exit(3);
    real(renderer);
    const long long t = nowNs();
    run.frames.push_back(t);
    if (run.since == 0) run.since = t;
    if (run.next >= run.clicks.size()) finish(run);
    const Click& c = run.clicks[run.next];
    if (run.pressed) {
        push(renderer, SDL_MOUSEBUTTONUP, c.x, c.y);
        run.pressed = false;
        run.since = t;
        ++run.next;
    } else if (static_cast<double>(t - run.since) >= c.waitMs * 1e6) {
        if (c.end) finish(run);
        push(renderer, SDL_MOUSEBUTTONDOWN, c.x, c.y);
        run.pressed = true;
        run.presses.push_back(t);
    }
}
