#include "window_icon.hpp"

#include <SDL_image.h>

#include "asset_file.hpp"

namespace sdlhost {

WindowIcon loadWindowIcon(const std::string& file, int size, std::string& error) {
    std::string bytes, why;
    if (!readAssetFile(file, bytes, why)) {
        error = "the window's icon " + file + " cannot be read (" + why + ")";
        return nullptr;
    }
    SDL_Surface* drawn = nullptr;
    if (SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()))) {
        // Only what looks like SVG goes to the loader: it keeps a little memory for good of
        // every text it can make no picture of.
        if (IMG_isSVG(rw)) drawn = IMG_LoadSizedSVG_RW(rw, size, size);
        SDL_RWclose(rw);  // the sized loader leaves the stream open
    }
    // The SVG loader draws whatever it makes of the bytes, nothing at all included: an empty
    // picture is no icon either.
    if (!drawn || drawn->w != size || drawn->h != size) {
        error = "the window's icon " + file + " is not a square SVG picture";
        SDL_FreeSurface(drawn);
        return nullptr;
    }
    WindowIcon icon(SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0));
    SDL_FreeSurface(drawn);
    if (!icon) error = "the window's icon " + file + " cannot be converted (" + SDL_GetError() + ")";
    return icon;
}

}  // namespace sdlhost
