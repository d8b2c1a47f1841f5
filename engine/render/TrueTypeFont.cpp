#include "render/TrueTypeFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>

namespace engine {

/// One FreeType instance per font: fonts share nothing, and each is used
/// from one thread at a time.
struct TrueTypeFont::Info {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    /// Font units of the line: ascent above the baseline, descent below it
    /// (negative) and the gap between lines.
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;

    ~Info() {
        if (face) {
            FT_Done_Face(face);
        }
        if (library) {
            FT_Done_FreeType(library);
        }
    }
    /// Pixels per font unit: the pixel size spans ascent to descent.
    float scaleFor(float pixelSize) const {
        return pixelSize / static_cast<float>(ascent - descent);
    }
};

namespace {
constexpr uint32_t kReplacement = 0xFFFD;

/// Moves the pen past codePoints[i]: its advance, then the kerning towards the
/// next one. Measuring and drawing both use it, so a measured line is as wide
/// as the drawn one.
void advancePen(FT_Face face, const std::vector<uint32_t>& codePoints, size_t i, float scale,
                float& pen) {
    FT_UInt glyph = FT_Get_Char_Index(face, codePoints[i]);
    FT_Fixed advance = 0;
    if (FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &advance) == 0) {
        pen += static_cast<float>(advance) * scale;
    }
    if (i + 1 < codePoints.size() && FT_HAS_KERNING(face)) {
        FT_Vector kerning{0, 0};
        if (FT_Get_Kerning(face, glyph, FT_Get_Char_Index(face, codePoints[i + 1]),
                           FT_KERNING_UNSCALED, &kerning) == 0) {
            pen += static_cast<float>(kerning.x) * scale;
        }
    }
}

uint32_t readBigEndian(const std::vector<uint8_t>& bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int k = 0; k < count; ++k) {
        value = (value << 8) | bytes[at + static_cast<size_t>(k)];
    }
    return value;
}

/// TrueType and OpenType only, as the fonts are: FreeType also reads a dozen
/// older formats, none of which need to be parsed from a file claiming to be
/// a font. A file cut short is refused whole: FreeType would open it, leave
/// out the tables past its end and draw some characters but not others. The
/// table directory and every table it names must lie within the bytes.
bool isWholeTrueTypeFont(const std::vector<uint8_t>& bytes) {
    constexpr size_t kHeaderSize = 12;
    constexpr size_t kRecordSize = 16;
    constexpr uint32_t kCollectionTag = 0x74746366; // "ttcf": the first font's offset follows
    size_t fontStart =
        readBigEndian(bytes, 0, 4) == kCollectionTag ? readBigEndian(bytes, 12, 4) : 0;
    if (fontStart > bytes.size() || bytes.size() - fontStart < kHeaderSize) {
        return false;
    }
    const uint32_t version = readBigEndian(bytes, fontStart, 4);
    if (version != 0x00010000 && version != 0x74727565 && version != 0x4f54544f) {
        return false; // neither TrueType (1.0, "true") nor OpenType ("OTTO")
    }
    size_t tableCount = readBigEndian(bytes, fontStart + 4, 2);
    size_t directory = fontStart + kHeaderSize;
    if (bytes.size() - directory < tableCount * kRecordSize) {
        return false;
    }
    for (size_t i = 0; i < tableCount; ++i) {
        size_t record = directory + i * kRecordSize;
        uint64_t offset = readBigEndian(bytes, record + 8, 4);
        uint64_t length = readBigEndian(bytes, record + 12, 4);
        if (offset + length > bytes.size()) {
            return false;
        }
    }
    return true;
}

/// A pixel coordinate within 0 ... limit.
int clampedPixel(FT_Pos value, int limit) {
    return static_cast<int>(std::clamp<FT_Pos>(value, 0, limit));
}

/// Adds coverage into the image, saturating where glyphs overlap.
void addCoverage(const std::vector<uint8_t>& glyph, int left, int top, int width, int height,
                 CoverageImage& image) {
    for (int row = 0; row < height; ++row) {
        const uint8_t* source = glyph.data() + static_cast<size_t>(row) * width;
        uint8_t* target = image.pixels.data() + static_cast<size_t>(top + row) * image.width + left;
        for (int column = 0; column < width; ++column) {
            target[column] = static_cast<uint8_t>(std::min(target[column] + source[column], 255));
        }
    }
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
    if (bytes.size() < kCollectionHeaderSize || bytes.size() > static_cast<size_t>(INT32_MAX) ||
        !isWholeTrueTypeFont(bytes)) {
        return nullptr;
    }
    std::unique_ptr<TrueTypeFont> font(new TrueTypeFont());
    font->m_bytes = std::move(bytes);
    Info& info = *font->m_info;
    if (FT_Init_FreeType(&info.library) != 0 ||
        FT_New_Memory_Face(info.library, font->m_bytes.data(),
                           static_cast<FT_Long>(font->m_bytes.size()), 0, &info.face) != 0) {
        return nullptr;
    }
    // Outlines scaled here (not by FreeType's sizes, which round to whole
    // pixels per em for most fonts) and a character map to find glyphs by.
    FT_Face face = info.face;
    if (!FT_IS_SCALABLE(face) || !face->charmap) {
        return nullptr;
    }
    info.ascent = face->ascender;
    info.descent = face->descender;
    info.lineGap = face->height - (face->ascender - face->descender);
    if (info.ascent - info.descent <= 0) {
        return nullptr;
    }
    return font;
}

int TrueTypeFont::lineHeight(float pixelSize) const {
    float scale = m_info->scaleFor(pixelSize);
    return static_cast<int>(
        std::ceil((m_info->ascent - m_info->descent + m_info->lineGap) * scale));
}

int TrueTypeFont::baseline(float pixelSize) const {
    float scale = m_info->scaleFor(pixelSize);
    return static_cast<int>(std::lround(m_info->ascent * scale + m_info->lineGap * scale * 0.5f));
}

float TrueTypeFont::measure(const std::vector<uint32_t>& codePoints, float pixelSize) const {
    float scale = m_info->scaleFor(pixelSize);
    float width = 0.0f;
    for (size_t i = 0; i < codePoints.size(); ++i) {
        advancePen(m_info->face, codePoints, i, scale, width);
    }
    return width;
}

void TrueTypeFont::drawLine(const std::vector<uint32_t>& codePoints, float pixelSize, float x,
                            int top, CoverageImage& image) const {
    FT_Face face = m_info->face;
    const float scale = m_info->scaleFor(pixelSize);
    // Font units to 26.6 pixels, the outline's coordinates once scaled.
    const auto toOutline = static_cast<FT_Fixed>(std::lround(scale * 64.0f * 65536.0f));
    const FT_Matrix matrix{toOutline, 0, 0, toOutline};
    const int base = top + baseline(pixelSize);
    std::vector<uint8_t> glyph;
    for (size_t i = 0; i < codePoints.size(); ++i) {
        const float originX = std::floor(x);
        const float shiftX = x - originX; // kept: glyphs sit at their exact pen position
        if (FT_Load_Glyph(face, FT_Get_Char_Index(face, codePoints[i]), FT_LOAD_NO_SCALE) == 0 &&
            face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
            FT_Outline& outline = face->glyph->outline;
            FT_Outline_Transform(&outline, &matrix);
            FT_Outline_Translate(&outline, std::lround(shiftX * 64.0f), 0);
            FT_BBox box;
            FT_Outline_Get_CBox(&outline, &box);
            // The glyph's box in the image (y down), clipped to it; counted in
            // FT_Pos, as a hostile font's box may lie far outside any int.
            const auto penX = static_cast<FT_Pos>(originX);
            const int left = clampedPixel(penX + (box.xMin >> 6), image.width);
            const int right = clampedPixel(penX + ((box.xMax + 63) >> 6), image.width);
            const int upper = clampedPixel(base - ((box.yMax + 63) >> 6), image.height);
            const int lower = clampedPixel(base - (box.yMin >> 6), image.height);
            if (left < right && upper < lower) {
                const int width = right - left;
                const int height = lower - upper;
                glyph.assign(static_cast<size_t>(width) * height, 0);
                // The bitmap's bottom left corner is the image's (left, lower).
                FT_Outline_Translate(&outline, (penX - left) * 64,
                                     static_cast<FT_Pos>(lower - base) * 64);
                FT_Bitmap bitmap{};
                bitmap.rows = static_cast<unsigned>(height);
                bitmap.width = static_cast<unsigned>(width);
                bitmap.pitch = width;
                bitmap.buffer = glyph.data();
                bitmap.num_grays = 256;
                bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
                if (FT_Outline_Get_Bitmap(m_info->library, &outline, &bitmap) == 0) {
                    addCoverage(glyph, left, upper, width, height, image);
                }
            }
        }
        advancePen(face, codePoints, i, scale, x);
    }
}

} // namespace engine
