// Loaded before SDL (LD_PRELOAD) into a program under measurement: the moment the program's first
// frame has been presented, it writes the time (CLOCK_MONOTONIC, in nanoseconds) to the file named
// by $FIRST_PRESENT_TIME_FILE and ends. The same library goes into every program compared, so each
// is stopped at the same point.
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

struct SDL_Renderer;

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    if (!real) _exit(3);
    real(renderer);
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (const char* file = std::getenv("FIRST_PRESENT_TIME_FILE")) {
        if (FILE* f = std::fopen(file, "w")) {
            std::fprintf(f, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            std::fclose(f);
        }
    }
    _exit(0);
}
