#pragma once
// One TrueType font, read with FreeType from bytes it keeps. Measures and
// draws lines of text into an 8-bit coverage buffer at a pixel size (the
// height from the font's ascent to its descent), unhinted, anti-aliased and
// at fractional pen positions.
// Made and owned by the FontCache; callers keep no fonts of their own.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Unicode code points of UTF-8 text; a malformed byte becomes U+FFFD.
std::vector<uint32_t> decodeUtf8(const std::string& text);

/// A grey picture: one coverage byte a pixel, row by row from the top.
struct CoverageImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    CoverageImage() = default;
    CoverageImage(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, 0) {}
};

class TrueTypeFont {
public:
    /// Parses font file bytes; null when they hold no usable font (a file cut short included).
    static std::unique_ptr<TrueTypeFont> createFromBytes(std::vector<uint8_t> bytes);
    ~TrueTypeFont();
    TrueTypeFont(const TrueTypeFont&) = delete;
    TrueTypeFont& operator=(const TrueTypeFont&) = delete;

    /// Height of one line at a pixel size (ascent to descent plus the line gap), whole pixels.
    int lineHeight(float pixelSize) const;
    /// Distance from a line's top to its baseline, whole pixels.
    int baseline(float pixelSize) const;
    /// Width of a run of code points laid out on one line, kerning included.
    float measure(const std::vector<uint32_t>& codePoints, float pixelSize) const;
    /// Draws a run of code points with its left end at x and the line's top at
    /// top; coverage adds up (saturating) where glyphs overlap. Pixels outside
    /// the image are clipped.
    void drawLine(const std::vector<uint32_t>& codePoints, float pixelSize, float x, int top,
                  CoverageImage& image) const;

private:
    TrueTypeFont();
    struct Info;

    std::vector<uint8_t> m_bytes; ///< FreeType reads from these for the font's lifetime
    std::unique_ptr<Info> m_info;
};

} // namespace engine
