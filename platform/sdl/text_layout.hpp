#pragma once
// Lays a text out in white on a transparent surface: lines broken at line feeds and where the box
// is too narrow, characters put in display order by FriBidi, each run of one script and one
// direction shaped by SDL_ttf (HarfBuzz) with the font of its script. The caller tints it.
#include <string>
#include <vector>

#include "engine/symbol.hpp"
#include "font_set.hpp"

struct SDL_Surface;

namespace sdlhost {

struct TextRequest {
    std::string text;        // UTF-8
    int px = 24;             // font size in pixels
    bool bold = false;
    eng::Align align = eng::Align::Left;
    int boxWidth = 0;        // pixels; 0 or less: no wrapping
};

// One line's runs in display order, left to right: each of one script, one font and one
// embedding level (odd: right to left), its characters in logical order.
struct DisplayRun {
    std::u32string text;
    int level = 0;
};
std::vector<DisplayRun> displayRuns(FontSet& fonts, const std::string& line, int px);

// A new surface (the caller frees it), or null for an empty text or when no font is found.
SDL_Surface* layoutText(FontSet& fonts, const TextRequest& req);

}  // namespace sdlhost
