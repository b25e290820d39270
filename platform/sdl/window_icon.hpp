#pragma once
// The window's icon, for the task bar and the window switcher, drawn from the game's SVG icon.
#include <SDL.h>

#include <memory>
#include <string>

namespace sdlhost {

struct FreeIcon {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using WindowIcon = std::unique_ptr<SDL_Surface, FreeIcon>;

// The size drawn: task bars scale it down, and a larger one only costs start-up time.
constexpr int kWindowIconSize = 128;

// The SVG picture at `file` drawn `size` pixels square, in ARGB8888; null, with a message naming
// the file and the reason, when it cannot be read or is not a picture.
WindowIcon loadWindowIcon(const std::string& file, int size, std::string& error);

}  // namespace sdlhost
