/*
 * Checks and holds a font's bytes, decodes UTF-8, measures text and adds glyph coverage to an
 * image, with stb_truetype reading the font. stb_truetype keeps a pointer into the bytes, so
 * createFromBytes() stores them in the object before initialising, and they must stay unchanged
 * while the font lives. Metrics and drawing derive their scale from the pixel size in the same
 * way, turning font units into pixels.
 */
#include "render/TrueTypeFont.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>

namespace engine {

struct TrueTypeFont::Info {
    stbtt_fontinfo font;
};

namespace {
constexpr uint32_t kReplacement = 0xFFFD;

/// Moves the pen past codePoints[i]: its advance, then the kerning towards the
/// next one. Measuring and drawing both use it, so a measured line is as wide
/// as the drawn one.
void advancePen(const stbtt_fontinfo* font, const std::vector<uint32_t>& codePoints, size_t i,
                float scale, float& pen) {
    int codePoint = static_cast<int>(codePoints[i]);
    int advance = 0, leftBearing = 0;
    stbtt_GetCodepointHMetrics(font, codePoint, &advance, &leftBearing);
    pen += advance * scale;
    // The last character has no neighbour and so gets no kerning.
    if (i + 1 < codePoints.size()) {
        pen += scale *
               stbtt_GetCodepointKernAdvance(font, codePoint, static_cast<int>(codePoints[i + 1]));
    }
}
// Bytes 01 02 give 0x0102 = 258. The caller must have checked that count bytes exist from at on,
// and count may be 4 at most.
uint32_t readBigEndian(const std::vector<uint8_t>& bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int k = 0; k < count; ++k) {
        value = (value << 8) | bytes[at + static_cast<size_t>(k)];
    }
    return value;
}

/// stb_truetype trusts every offset in the file, so a file cut short has it
/// read past the bytes: the table directory and every table it names must lie
/// within them.
bool tablesLieWithin(const std::vector<uint8_t>& bytes, size_t fontStart) {
    constexpr size_t kHeaderSize = 12;
    constexpr size_t kRecordSize = 16;
    // fontStart is compared first so that the unsigned subtraction cannot wrap.
    if (fontStart > bytes.size() || bytes.size() - fontStart < kHeaderSize) {
        return false;
    }
    size_t tableCount = readBigEndian(bytes, fontStart + 4, 2);
    size_t directory = fontStart + kHeaderSize;
    if (bytes.size() - directory < tableCount * kRecordSize) {
        return false;
    }
    for (size_t i = 0; i < tableCount; ++i) {
        size_t record = directory + i * kRecordSize;
        // Offsets count from the start of the file, even in a collection, so fontStart is not
        // added. The sum is 64-bit because in 32 bits 0xFFFFFFF0 + 0x20 would wrap to 0x10 and
        // pass.
        uint64_t offset = readBigEndian(bytes, record + 8, 4);
        uint64_t length = readBigEndian(bytes, record + 12, 4);
        if (offset + length > bytes.size()) {
            return false;
        }
    }
    return true;
}
} // namespace

// The lead byte tells how many bytes follow, and each of those adds six bits: C3 A9 gives 3, then
// (3 << 6) | 0x29 = 0xE9. A malformed sequence yields a replacement character for its first byte,
// so bad text does not end the decoding.
std::vector<uint32_t> decodeUtf8(const std::string& text) {
    static const uint32_t kSmallest[4] = {0, 0x80, 0x800, 0x10000}; // overlong forms are refused
    std::vector<uint32_t> codePoints;
    size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        int extra = 0;
        uint32_t value = byte;
        if (byte < 0x80) {
            codePoints.push_back(byte);
            ++i;
            continue;
        } else if ((byte & 0xE0) == 0xC0) {
            extra = 1;
            value = byte & 0x1F;
        } else if ((byte & 0xF0) == 0xE0) {
            extra = 2;
            value = byte & 0x0F;
        } else if ((byte & 0xF8) == 0xF0) {
            extra = 3;
            value = byte & 0x07;
        }
        // extra is still 0 for a byte that cannot lead, such as a stray continuation byte. The
        // second test catches a sequence cut off by the end of the text.
        bool valid = extra > 0 && i + extra < text.size();
        for (int k = 1; valid && k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            value = (value << 6) | (next & 0x3F);
        }
        // C0 AF decodes to 0x2F, below the two-byte minimum of 0x80, and is refused. Surrogates
        // and values past the Unicode range are refused as well.
        valid = valid && value >= kSmallest[extra] && value <= 0x10FFFF &&
                !(value >= 0xD800 && value <= 0xDFFF);
        if (!valid) {
            codePoints.push_back(kReplacement);
            ++i; // resynchronise on the next byte
            continue;
        }
        codePoints.push_back(value);
        i += static_cast<size_t>(extra) + 1;
    }
    return codePoints;
}

TrueTypeFont::TrueTypeFont() : m_info(std::make_unique<Info>()) {}
// Defaulted here, where Info is complete, because unique_ptr needs the full type to delete it.
TrueTypeFont::~TrueTypeFont() = default;

std::unique_ptr<TrueTypeFont> TrueTypeFont::createFromBytes(std::vector<uint8_t> bytes) {
    constexpr size_t kCollectionHeaderSize = 16; // tag, version, count, first offset
    // stbtt_GetFontOffsetForIndex() is given no length, so the bytes it may read must be known to
    // exist.
    if (bytes.size() < kCollectionHeaderSize) {
        return nullptr;
    }
    std::unique_ptr<TrueTypeFont> font(new TrueTypeFont());
    font->m_bytes = std::move(bytes);
    int offset = stbtt_GetFontOffsetForIndex(font->m_bytes.data(), 0);
    // The offset is negative when the bytes are no known font. The order matters: the tables are
    // checked before stbtt_InitFont() follows their offsets.
    if (offset < 0 || !tablesLieWithin(font->m_bytes, static_cast<size_t>(offset)) ||
        !stbtt_InitFont(&font->m_info->font, font->m_bytes.data(), offset)) {
        return nullptr;
    }
    return font;
}

int TrueTypeFont::lineHeight(float pixelSize) const {
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&m_info->font, &ascent, &descent, &lineGap);
    float scale = stbtt_ScaleForPixelHeight(&m_info->font, pixelSize);
    // descent is negative below the baseline, so subtracting it adds. With ascent 768, descent
    // -256, gap 128 and size 32, the scale is 32 / 1024 and the height 1152 / 32 = 36.
    return static_cast<int>(std::ceil((ascent - descent + lineGap) * scale));
}

int TrueTypeFont::baseline(float pixelSize) const {
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&m_info->font, &ascent, &descent, &lineGap);
    float scale = stbtt_ScaleForPixelHeight(&m_info->font, pixelSize);
    // Half the line gap goes above the text: the same numbers give 24 + 2 = 26 pixels from the
    // line's top.
    return static_cast<int>(std::lround(ascent * scale + lineGap * scale * 0.5f));
}

// The result is where the pen ends, not the extent of the ink, so a glyph may reach slightly past
// it. No characters give 0.
float TrueTypeFont::measure(const std::vector<uint32_t>& codePoints, float pixelSize) const {
    float scale = stbtt_ScaleForPixelHeight(&m_info->font, pixelSize);
    float width = 0.0f;
    for (size_t i = 0; i < codePoints.size(); ++i) {
        advancePen(&m_info->font, codePoints, i, scale, width);
    }
    return width;
}

void TrueTypeFont::drawLine(const std::vector<uint32_t>& codePoints, float pixelSize, float x,
                            int top, CoverageImage& image) const {
    const stbtt_fontinfo* font = &m_info->font;
    float scale = stbtt_ScaleForPixelHeight(font, pixelSize);
    int base = top + baseline(pixelSize);
    std::vector<uint8_t> glyph;
    for (size_t i = 0; i < codePoints.size(); ++i) {
        int codePoint = static_cast<int>(codePoints[i]);
        // At x = 10.25 the glyph is rasterized with a shift of 0.25 and placed at pixel 10, which
        // keeps fractional spacing. floor also works left of zero: -0.25 gives -1 and a shift of
        // 0.75.
        float originX = std::floor(x);
        float shiftX = x - originX;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointBitmapBoxSubpixel(font, codePoint, scale, scale, shiftX, 0.0f, &x0, &y0,
                                            &x1, &y1);
        int glyphWidth = x1 - x0;
        int glyphHeight = y1 - y0;
        // A space has an empty box; it draws nothing but still moves the pen below.
        if (glyphWidth > 0 && glyphHeight > 0) {
            glyph.assign(static_cast<size_t>(glyphWidth) * glyphHeight, 0);
            stbtt_MakeCodepointBitmapSubpixel(font, glyph.data(), glyphWidth, glyphHeight,
                                              glyphWidth, scale, scale, shiftX, 0.0f, codePoint);
            int left = static_cast<int>(originX) + x0;
            // y0 counts down from the baseline and is negative above it: base 26 with y0 -20
            // starts at row 6.
            int upper = base + y0;
            for (int row = 0; row < glyphHeight; ++row) {
                int y = upper + row;
                // Pixels outside the image are skipped, so callers may pass a negative top or
                // lines wider than the picture.
                if (y < 0 || y >= image.height) {
                    continue;
                }
                for (int column = 0; column < glyphWidth; ++column) {
                    int px = left + column;
                    if (px < 0 || px >= image.width) {
                        continue;
                    }
                    uint8_t& target = image.pixels[static_cast<size_t>(y) * image.width + px];
                    // Neighbouring glyph boxes can overlap, so coverage is added instead of
                    // overwritten. The sum is an int capped at 255: 200 + 100 would wrap to 44 in
                    // a byte.
                    int sum = target + glyph[static_cast<size_t>(row) * glyphWidth + column];
                    target = static_cast<uint8_t>(std::min(sum, 255));
                }
            }
        }
        advancePen(font, codePoints, i, scale, x);
    }
}

} // namespace engine
