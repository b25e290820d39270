/*
 * Turns in-memory SVG bytes into a new ARGB8888 surface that the caller frees.
 */
#include "svg_picture.hpp"

#include <SDL_image.h>

namespace sdlhost {

SDL_Surface* svgPicture(const std::string& bytes, int w, int h) {
    // Empty bytes give no stream, hence null.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    // The check rewinds the stream, so the loader starts at the beginning.
    const bool svg = IMG_isSVG(rw);
    SDL_Surface* s = svg ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (!svg) IMG_SetError("it is not an SVG picture");
    SDL_RWclose(rw);  // the sized loader leaves the stream open
    if (!s) return nullptr;
    // The conversion is a copy, so `s` is freed even if it fails.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return argb;
}

}  // namespace sdlhost
