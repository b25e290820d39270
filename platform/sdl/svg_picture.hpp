#pragma once
// An SVG picture rasterised from bytes in memory, the one way the window host makes one (the
// painter's pictures, the window's icon).
#include <SDL.h>

#include <string>

namespace sdlhost {

// The SVG in `bytes` at w by h pixels, ARGB8888: the sized loader keeps the picture's aspect at
// the smaller of the two scales, and 0 for one side leaves that side to the other's scale. Null
// when the bytes are not an SVG: only what looks like one goes to the loader, which keeps a
// little memory for good of every text it can make no picture of.
SDL_Surface* svgPicture(const std::string& bytes, int w, int h);

}  // namespace sdlhost
