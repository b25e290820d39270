// Loaded before SDL (LD_PRELOAD) into a program under measurement: the program ends the moment its
// first frame has been presented, so the time to run it is the time to its first frame. The same
// library goes into every program compared, so each is stopped at the same point.
#include <dlfcn.h>
#include <unistd.h>

struct SDL_Renderer;

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    if (real) real(renderer);
    _exit(real ? 0 : 3);
}
