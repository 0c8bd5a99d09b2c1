#pragma once

#include <string>

#include "engine/core/Math.h"

namespace eng {

// Where the lines of a text of several lines sit against each other.
enum class TextAlign : unsigned char { Left, Center, Right };

// How a string is turned into a text texture.
struct TextStyle {
    std::string font;  // a TrueType file; empty = the game's bold font
    int size = 48;     // glyph size in texture pixels
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    int outline = 0;  // width in pixels of the outline drawn around the glyphs; 0 = none
    Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    int wrapWidth = 0;  // wrap lines at this many pixels; 0 = break only at '\n'
    TextAlign align = TextAlign::Center;

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

}  // namespace eng
