#pragma once
// What a host draws for one frame, back to front, in stage units.
#include <string>
#include <vector>

#include "clip.hpp"

namespace eng {

class TextField;

struct DrawItem {
    enum class Kind { Fill, Image, Text };
    Kind kind = Kind::Fill;
    Rect rect;                        // on the stage
    double scaleX = 1, scaleY = 1;    // of the clip on the stage (text sizes and corner radii follow it)
    double alpha = 1;                 // the product of the clip's and its ancestors' alpha
    Color color = 0;                  // Fill
    double radius = 0;                // Fill, in the clip's own units
    const std::string* image = nullptr;    // Image: path relative to the assets folder
    const TextField* text = nullptr;       // Text
    const GlowFilter* glow = nullptr;      // the nearest glowing ancestor's (or its own) glow
    const Clip* clip = nullptr;
};

// Visible clips only; a clip with alpha 0 or scale 0 draws nothing.
void collectDrawList(const Clip& top, std::vector<DrawItem>& out);

}  // namespace eng
