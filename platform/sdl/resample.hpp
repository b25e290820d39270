#pragma once
// A picture brought to another size by averaging the pixels each new pixel covers (in
// premultiplied alpha, so transparent pixels lend no colour to the edges they border): sharp
// where a stretch would repeat pixels, smooth where a shrink would skip them.
#include <SDL.h>

namespace sdlhost {

// A new ARGB8888 surface of w by h pixels from an ARGB8888 one; null when it cannot be made.
SDL_Surface* resampled(SDL_Surface* argb, int w, int h);

}  // namespace sdlhost
