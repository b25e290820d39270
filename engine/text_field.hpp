#pragma once
// A child that shows UTF-8 text; the host shapes and draws it.
#include "clip.hpp"

namespace eng {

class TextField : public Clip {
public:
    TextField(Runtime& rt, TextStyle style) : Clip(rt, nullptr), style_(std::move(style)) {}

    const std::string& text() const { return style_.text; }
    void setText(std::string t) { style_.text = std::move(t); }
    const TextStyle& style() const { return style_; }
    TextStyle& style() { return style_; }
    Rect box() const { return {0, 0, style_.width, style_.height}; }
    bool takesPresses() const override { return false; }

private:
    TextStyle style_;
};

}  // namespace eng
