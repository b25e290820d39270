#pragma once
// The layout data of one clip definition, as read from the library files.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "geometry.hpp"

namespace eng {

// Frames are numbered from 1; a span holds both ends.
struct FrameSpan {
    int first = 1, last = 1;
    bool contains(int f) const { return f >= first && f <= last; }
};

// 0xRRGGBBAA
using Color = std::uint32_t;

struct Graphic {
    FrameSpan frames;
    Rect rect;                 // in the clip's own units
    std::optional<Color> fill; // a filled rectangle
    std::string image;         // or an image file drawn into rect (path relative to assets/)
    double radius = 0;         // rounded corners of a filled rectangle
};

enum class Align { Left, Center, Right };

struct TextStyle {
    std::string text;   // UTF-8, spaces at either end kept
    double size = 24;   // font size in design units
    Color color = 0x000000ff;
    Align align = Align::Left;
    bool bold = false;
    double width = 200, height = 40;  // the field's box, from its placement point
};

struct Keyframe {
    int frame = 1;
    std::optional<double> x, y, scaleX, scaleY, alpha;
};

// One child placed on a span of the timeline. Either a symbol or a text field.
struct Placement {
    std::string name;
    std::string symbol;               // empty for a text field
    std::optional<TextStyle> text;    // set for a text field
    FrameSpan frames;
    double x = 0, y = 0, scaleX = 1, scaleY = 1, alpha = 1;
    bool visible = true;
    std::vector<Keyframe> keys;       // linear in between; empty for a still placement
};

struct Symbol {
    std::string name;
    std::string className;            // built by this registered class when set
    int frameCount = 1;
    std::map<std::string, int> labels;
    std::vector<int> stops;           // frames that stop the playhead when entered
    std::vector<Graphic> graphics;
    std::vector<Placement> children;

    std::optional<int> frameOfLabel(const std::string& label) const {
        auto it = labels.find(label);
        if (it == labels.end()) return std::nullopt;
        return it->second;
    }
    // The nearest label at or before frame f, or empty.
    std::string labelAt(int f) const {
        std::string best;
        int bestFrame = 0;
        for (const auto& [name, frame] : labels)
            if (frame <= f && frame > bestFrame) best = name, bestFrame = frame;
        return best;
    }
    bool stopsAt(int f) const {
        for (int s : stops)
            if (s == f) return true;
        return false;
    }
};

}  // namespace eng
