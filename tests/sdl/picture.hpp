#pragma once
// A PNG picture read back for looking at its pixels.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

namespace sdltest {

struct Picture {
    SDL_Surface* s = nullptr;
    explicit Picture(const std::filesystem::path& p) {
        if (SDL_Surface* raw = IMG_Load(p.c_str())) {
            s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Picture() {
        if (s) SDL_FreeSurface(s);
    }
    Uint32 at(int x, int y) const { return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x] & 0xffffff; }
    // How many pixels of a region are close to a colour.
    int near(SDL_Rect r, Uint32 rgb, int tolerance = 60) const {
        int n = 0;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) {
                Uint32 p = at(x, y);
                int d = std::abs(int(p >> 16) - int(rgb >> 16)) + std::abs(int((p >> 8) & 255) - int((rgb >> 8) & 255)) +
                        std::abs(int(p & 255) - int(rgb & 255));
                if (d <= tolerance) ++n;
            }
        return n;
    }
};

}  // namespace sdltest
