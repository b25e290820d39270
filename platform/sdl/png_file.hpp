#pragma once
// A picture written as a PNG file, favouring speed over size: the pixels are kept exactly, the
// compression is light. For pictures made to be looked at and compared, not shipped.
#include <SDL.h>

#include <string>

namespace sdlhost {

// `argb` is an SDL_PIXELFORMAT_ARGB8888 surface. False, with the reason, when the file cannot be written.
bool writePng(SDL_Surface* argb, const std::string& file, std::string& error);

}  // namespace sdlhost
