#pragma once
// Lays a text out in white on a transparent surface: lines broken at line feeds and where the box
// is too narrow (by the rules of each language, line_breaks.hpp), characters put in display order
// by FriBidi, each run of one script and one direction shaped by SDL_ttf (HarfBuzz) with the font
// of its script, each line centred in its line box by the fonts it uses. The caller tints it.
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
    int boxHeight = 0;       // pixels; 0 or less: any height
    // The screen in pixels of this layout: no more of a text is laid out than it can show. 0: no bound.
    int maxWidth = 0, maxHeight = 0;
};

// One line's runs in display order, left to right: each of one script, one font and one
// embedding level (odd: right to left), its characters in logical order.
struct DisplayRun {
    std::u32string text;
    int level = 0;
};
std::vector<DisplayRun> displayRuns(FontSet& fonts, const std::string& line, int px);

// The lines the text is broken into, in logical order (for tests and messages).
std::vector<std::string> layoutLines(FontSet& fonts, const TextRequest& req);

// A new surface (the caller frees it), or null for an empty text or when no font is found. Its
// lines are one Latin line pitch apart and lie in the middle of it: the margin above them is the
// margin below, wide enough for the ink that reaches out of them. Centred on a box, the surface
// centres the text's lines on it.
// A text wider than its box, or whose ink reaches out of a box of `boxHeight` centred on its
// lines, is laid out smaller until it fits (down to a third of its size). Of a text taller than
// `maxHeight`, only the lines that fit in it are laid out, and no line is wider than `maxWidth`
// (nor the box, when that is wider): the surface is never bigger than the screen needs.
SDL_Surface* layoutText(FontSet& fonts, const TextRequest& req);

}  // namespace sdlhost
