#include "png_file.hpp"

#include <png.h>

#include <cstring>

namespace sdlhost {

bool writePng(SDL_Surface* argb, const std::string& file, std::string& error) {
    if (!argb || argb->format->format != SDL_PIXELFORMAT_ARGB8888) {
        error = "cannot write " + file + ": not a 32-bit ARGB picture";
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(argb->w);
    image.height = static_cast<png_uint_32>(argb->h);
    // ARGB8888 is a 32-bit value: its bytes lie in memory as B, G, R, A on a little-endian machine.
    image.format = SDL_BYTEORDER == SDL_LIL_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    image.flags = PNG_IMAGE_FLAG_FAST;
    SDL_LockSurface(argb);
    const bool ok = png_image_write_to_file(&image, file.c_str(), 0, argb->pixels, argb->pitch, nullptr) != 0;
    SDL_UnlockSurface(argb);
    if (!ok) error = "cannot write " + file + ": " + image.message;
    png_image_free(&image);
    return ok;
}

}  // namespace sdlhost
