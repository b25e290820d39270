#pragma once
// The pictures of the root clip's own screens, found from the layout alone, without building a
// clip: what its frames after the first place (the first is drawn once, at start-up), and what
// the clips they place show in any of their frames, each at its place and scale as laid out.
// Clips added by code (a level) are not in it.
#include <vector>

#include "engine/draw_list.hpp"
#include "engine/library.hpp"

namespace sdlhost {

// Draw items of pictures only, in stage units; they point into the library.
std::vector<eng::DrawItem> screenPictures(const eng::Library& library);

}  // namespace sdlhost
