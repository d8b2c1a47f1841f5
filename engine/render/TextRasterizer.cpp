/*
 * Lays text out and paints it as white pixels with glyph coverage in the alpha. rasterize() picks
 * the font and size, layoutLines() decodes the text and splits it at line feeds, and
 * wrapParagraph() breaks each paragraph by measured width. The resulting lines are measured again
 * to size and align the picture, then drawn into one coverage image. Wrapping, measuring and
 * drawing must share the same font and clamped size, or lines would not fit where they were
 * broken.
 */
#include "render/TextRasterizer.h"

#include "core/Log.h"
#include "render/FontCache.h"
#include "render/Texture2D.h"
#include "render/TrueTypeFont.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

using Line = std::vector<uint32_t>;

// A no-break space is not listed, so it stays inside its word and no line breaks there.
bool isSpace(uint32_t codePoint) {
    return codePoint == ' ' || codePoint == '\t';
}

/// Breaks one paragraph (no line feeds) into lines no wider than maxWidth
/// (0: no limit).
void wrapParagraph(const Line& paragraph, const TrueTypeFont& font, float size, float maxWidth,
                   std::vector<Line>& lines) {
    // A paragraph that fits keeps its spaces. An empty one gives an empty line, so blank lines
    // take up height.
    if (maxWidth <= 0.0f || font.measure(paragraph, size) <= maxWidth) {
        lines.push_back(paragraph);
        return;
    }
    Line current;
    size_t i = 0;
    while (i < paragraph.size()) {
        // The next word, with the spaces before it.
        size_t end = i;
        while (end < paragraph.size() && isSpace(paragraph[end])) {
            ++end;
        }
        while (end < paragraph.size() && !isSpace(paragraph[end])) {
            ++end;
        }
        Line candidate = current;
        candidate.insert(candidate.end(), paragraph.begin() + i, paragraph.begin() + end);
        if (font.measure(candidate, size) <= maxWidth) {
            current.swap(candidate);
            i = end;
            continue;
        }
        // With room for five equal characters, "aaa bbb" gives "aaa" and "bbb". Trailing spaces
        // that do not fit are dropped here too: i reaches the end and no new line starts.
        if (!current.empty()) {
            lines.push_back(current); // the word starts the next line, without its spaces
            current.clear();
            while (i < end && isSpace(paragraph[i])) {
                ++i;
            }
            continue;
        }
        // A word wider than the line: as many characters as fit, at least one.
        size_t fit = i + 1;
        // part holds one character more than fit, so the loop stops before the one that overflows.
        // Starting at i + 1 guarantees progress even when a single glyph is wider than the line.
        while (fit < end) {
            Line part(paragraph.begin() + i, paragraph.begin() + fit + 1);
            if (font.measure(part, size) > maxWidth) {
                break;
            }
            ++fit;
        }
        lines.emplace_back(paragraph.begin() + i, paragraph.begin() + fit);
        // The rest goes round again as a word of its own: with room for three equal characters,
        // "abcdefg" becomes "abc", "def" and "g", and the next word may join the "g".
        i = fit;
    }
    if (!current.empty()) {
        lines.push_back(current);
    }
}

std::vector<Line> layoutLines(const std::string& text, const TrueTypeFont& font, float size,
                              float maxWidth) {
    std::vector<Line> lines;
    Line paragraph;
    for (uint32_t codePoint : decodeUtf8(text)) {
        if (codePoint == '\n') {
            wrapParagraph(paragraph, font, size, maxWidth, lines);
            paragraph.clear();
        } else if (codePoint != '\r') {
            paragraph.push_back(codePoint == '\t' ? ' ' : codePoint);
        }
    }
    // The last paragraph has no line feed to end it. So "a\n" gives two lines, the second empty,
    // and empty text gives one empty line.
    wrapParagraph(paragraph, font, size, maxWidth, lines);
    return lines;
}

// Compared as a float first: a side beyond the int range has no defined int value.
int clampSide(float side, const char* what) {
    // Written as a negation so that NaN also ends at 0.
    if (!(side > 0.0f)) {
        return 0;
    }
    if (side > static_cast<float>(TextRasterizer::kMaxPictureSide)) {
        log("text: %s of %.0f pixels clamped to %d", what, std::ceil(side),
            TextRasterizer::kMaxPictureSide);
        return TextRasterizer::kMaxPictureSide;
    }
    return static_cast<int>(std::ceil(side));
}

} // namespace

Texture2D* TextRasterizer::rasterize(const std::string& text, const TextStyle& style) {
    bool fixedWidth = style.dimensions.width > 0.0f;
    bool fixedHeight = style.dimensions.height > 0.0f;
    // Empty text with both sides fixed still gets a transparent picture of that size.
    if (text.empty() && !(fixedWidth && fixedHeight)) {
        return nullptr;
    }
    const TrueTypeFont* font = FontCache::getInstance()->fontFor(style.fontName);
    if (!font) {
        return nullptr;
    }
    float size = style.fontSize;
    if (!(size > 0.0f)) {
        size = 1.0f;
    } else if (size > kMaxFontSize) {
        log("text: font size %.1f clamped to %.0f", size, kMaxFontSize);
        size = kMaxFontSize;
    }

    std::vector<Line> lines =
        layoutLines(text, *font, size, fixedWidth ? style.dimensions.width : 0);
    std::vector<float> widths;
    float widest = 0.0f;
    for (const Line& line : lines) {
        widths.push_back(font->measure(line, size));
        widest = std::max(widest, widths.back());
    }
    int lineHeight = font->lineHeight(size);
    int width = clampSide(fixedWidth ? style.dimensions.width : widest, "text width");
    int textHeight = lineHeight * static_cast<int>(lines.size());
    int height = clampSide(fixedHeight ? style.dimensions.height : textHeight, "text height");

    int top = 0; // vertical slack goes above, below or both
    // With height 100 and three lines of 20, top becomes 20 for Center and 40 for Bottom. Text
    // taller than the picture makes it negative, and drawLine() skips the rows outside.
    if (style.verticalAlignment == TextVAlignment::Center) {
        top = (height - textHeight) / 2;
    } else if (style.verticalAlignment == TextVAlignment::Bottom) {
        top = height - textHeight;
    }
    CoverageImage coverage(width, height);
    for (size_t i = 0; i < lines.size(); ++i) {
        float x = 0.0f;
        if (style.horizontalAlignment == TextHAlignment::Center) {
            // Rounding starts the line on a whole pixel, so its first glyph gets no subpixel
            // shift.
            x = std::round((width - widths[i]) * 0.5f);
        } else if (style.horizontalAlignment == TextHAlignment::Right) {
            x = std::round(width - widths[i]);
        }
        font->drawLine(lines[i], size, x, top + lineHeight * static_cast<int>(i), coverage);
    }

    // Colour stays 255 even where coverage is 0, so filtering at glyph edges mixes in no dark
    // fringe.
    std::vector<uint8_t> rgba(coverage.pixels.size() * 4);
    for (size_t i = 0; i < coverage.pixels.size(); ++i) {
        rgba[i * 4 + 0] = 255;
        rgba[i * 4 + 1] = 255;
        rgba[i * 4 + 2] = 255;
        rgba[i * 4 + 3] = coverage.pixels[i];
    }
    return Texture2D::createWithPixels(std::move(rgba), width, height, "text:" + text);
}

} // namespace engine
