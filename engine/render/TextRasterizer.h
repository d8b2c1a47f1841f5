#pragma once
// Turns a string into a picture: lines broken at "\n" and, within a given
// width, between words (a word wider than the line is broken between
// characters), each line aligned left, centred or right, drawn with a TrueType
// font from the FontCache. The picture is white; its alpha is the glyph
// coverage, so a node's colour tints it.

#include "core/Geometry.h"

#include <string>

namespace engine {

class Texture2D;

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

struct TextStyle {
    std::string fontName;   ///< asset path or family name (see FontCache)
    float fontSize = 24.0f; ///< pixel height of the em, in design units
    Size dimensions;        ///< 0 in a direction: fit the text; else the picture's size
    TextHAlignment horizontalAlignment = TextHAlignment::Left;
    TextVAlignment verticalAlignment = TextVAlignment::Top;
};

class TextRasterizer {
public:
    /// Largest font size and picture side drawn; larger requests are clamped
    /// (and logged) so bad data cannot ask for gigabytes.
    static constexpr float kMaxFontSize = 512.0f;
    static constexpr int kMaxPictureSide = 4096;

    /// A new autoreleased texture, or null when the text is empty and no
    /// dimensions are given, or when no font at all can be used.
    static Texture2D* rasterize(const std::string& text, const TextStyle& style);
};

} // namespace engine
