// Text labels and atlas labels: sizes the layout maths relies on, line
// breaking, alignment, the font fallback, and glyph cells of a strip.

#include "Engine.h"
#include "EngineTestSupport.h"
#include "render/FontCache.h"
#include "render/LabelAtlas.h"
#include "render/LabelTTF.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"
#include "render/TrueTypeFont.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::LabelTTF;
using engine::Size;
using engine::TextHAlignment;

// Draws text with the real fonts in the source tree's assets folder. The asset root, the log
// switch, the font cache and the texture cache are shared by the whole process, so TearDown puts
// them back and no test sees fonts or pictures cached by another.
class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogQuiet(true);
        engine::FileUtils::getInstance()->setAssetRoot(std::string(BUBBLE_SOURCE_DIR) + "/assets");
    }
    void TearDown() override {
        // The pool is drained first, so that objects still waiting in it are released while both
        // caches exist.
        engine::AutoreleasePool::getInstance()->drain();
        engine::FontCache::destroyInstance();
        engine::TextureCache::destroyInstance();
        engine::FileUtils::getInstance()->setAssetRoot("");
        engine::setLogQuiet(false);
    }

    /// The alpha coverage of one column of a label's picture, summed.
    static int columnCoverage(const engine::Texture2D* texture, int x) {
        // Pixels are four bytes each, row after row, with alpha last: in a picture 200 wide,
        // column 2 of row 1 is byte (200 + 2) * 4 + 3 = 811. Nothing checks x, so the caller must
        // keep it within 0..width - 1.
        int sum = 0;
        for (int y = 0; y < texture->getPixelsHigh(); ++y) {
            sum +=
                texture
                    ->getPixels()[(static_cast<size_t>(y) * texture->getPixelsWide() + x) * 4 + 3];
        }
        return sum;
    }
    static int rowsWithInk(const engine::Texture2D* texture) {
        int rows = 0;
        for (int y = 0; y < texture->getPixelsHigh(); ++y) {
            for (int x = 0; x < texture->getPixelsWide(); ++x) {
                if (texture
                        ->getPixels()[(static_cast<size_t>(y) * texture->getPixelsWide() + x) * 4 +
                                      3]) {
                    ++rows;
                    break;
                }
            }
        }
        return rows;
    }
};

TEST_F(TextTest, ContentSizeFollowsTheTextAndFontSize) {
    LabelTTF* small = LabelTTF::create("Level 12", "fonts/DejaVuSans.ttf", 20);
    LabelTTF* big = LabelTTF::create("Level 12", "fonts/DejaVuSans.ttf", 40);
    ASSERT_NE(small->getTexture(), nullptr);
    EXPECT_GT(small->getContentSize().width, 40.0f);
    EXPECT_NEAR(big->getContentSize().width, 2 * small->getContentSize().width, 3.0f);
    EXPECT_NEAR(big->getContentSize().height, 2 * small->getContentSize().height, 2.0f);
    EXPECT_EQ(small->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));

    // Kept before setString, which lays the same label out again. The two-line text must then be
    // narrower than half the big label, which is about the width the whole text had on one line.
    float oneLine = small->getContentSize().height;
    small->setString("Level\n12");
    EXPECT_FLOAT_EQ(small->getContentSize().height, 2 * oneLine);
    EXPECT_LT(small->getContentSize().width, big->getContentSize().width / 2);
    EXPECT_GT(columnCoverage(small->getTexture(), 2), 0) << "glyphs are drawn, not just sized";
}

TEST_F(TextTest, WrapsWithinTheGivenWidth) {
    const std::string text = "one two three four five six";
    Size unwrapped = LabelTTF::create(text, "", 20)->getContentSize();
    // Rounded down to whole units so that the label's width can be compared exactly: 200 / 3 would
    // give 66. The height of 0 passed below leaves the label free to grow with its lines.
    float third = std::floor(unwrapped.width / 3);
    LabelTTF* label = LabelTTF::create(text, "", 20, Size(third, 0));
    EXPECT_FLOAT_EQ(label->getContentSize().width, third);
    EXPECT_GE(label->getContentSize().height, 3 * unwrapped.height) << "broken into lines";
    // Six words on a line each would make six lines, so at most five means that some line holds
    // more than one word.
    EXPECT_LE(label->getContentSize().height, 5 * unwrapped.height) << "between words only";

    // A word wider than the line is broken between characters, never lost.
    LabelTTF* longWord = LabelTTF::create("abcdefghijklmnopqrstuvwxyz", "", 20, Size(60, 0));
    // The word has no space to break at, so a wrapper that knew only word breaks would leave it
    // one line high.
    EXPECT_GE(longWord->getContentSize().height, 4 * unwrapped.height);
}

TEST_F(TextTest, AlignmentPlacesTheInkWithinTheDimensions) {
    struct Case {
        TextHAlignment alignment;
        bool inkAtLeft;
        bool inkAtRight;
    };
    for (const Case& c :
         {Case{TextHAlignment::Left, true, false}, Case{TextHAlignment::Center, false, false},
          Case{TextHAlignment::Right, false, true}}) {
        // Two narrow letters in a wide area leave room for three separate bands: columns 0..29,
        // 170..199 and 90..109 around the centre. Ink in the wrong band shows a wrong alignment.
        LabelTTF* label = LabelTTF::create("ii", "", 24, Size(200, 40), c.alignment);
        const engine::Texture2D* texture = label->getTexture();
        // These stop the test on failure, because the loops below read columns up to 199 without a
        // bounds check.
        ASSERT_EQ(texture->getPixelsWide(), 200);
        ASSERT_EQ(texture->getPixelsHigh(), 40);
        int left = 0, right = 0, middle = 0;
        for (int x = 0; x < 30; ++x) {
            left += columnCoverage(texture, x);
            right += columnCoverage(texture, 199 - x);
        }
        for (int x = 90; x < 110; ++x) {
            middle += columnCoverage(texture, x);
        }
        EXPECT_EQ(left > 0, c.inkAtLeft) << static_cast<int>(c.alignment);
        EXPECT_EQ(right > 0, c.inkAtRight) << static_cast<int>(c.alignment);
        EXPECT_EQ(middle > 0, c.alignment == TextHAlignment::Center);
    }
}

TEST_F(TextTest, UnknownFontFallsBackToTheShippedOneOnce) {
    // Set up before the first label so that it catches the report. Both labels name the same
    // missing font, yet only one message may hold the font's name together with the folder.
    testing_support::LogCapture capture;
    LabelTTF* label = LabelTTF::create("Hi", "fonts/NoSuchFont.ttf", 30);
    LabelTTF::create("Again", "fonts/NoSuchFont.ttf", 30);
    LabelTTF* reference = LabelTTF::create("Hi", "fonts/DejaVuSans.ttf", 30);
    ASSERT_NE(label->getTexture(), nullptr);
    EXPECT_EQ(label->getContentSize(), reference->getContentSize());
    // Equal sizes could still hide different glyphs, so the pixels are compared too.
    EXPECT_EQ(label->getTexture()->getPixels(), reference->getTexture()->getPixels());
    const std::string folder = engine::FileUtils::getInstance()->getAssetRoot();
    EXPECT_EQ(capture.count({"fonts/NoSuchFont.ttf", folder.c_str()}), 1)
        << "one report, naming the folder it looked in";
}

TEST_F(TextTest, AbsurdSizesAreClampedAndEmptyTextDrawsNothing) {
    LabelTTF* empty = LabelTTF::create("", "", 20);
    // Empty text gives a label without a texture, so code that takes a label's texture must expect
    // null.
    EXPECT_EQ(empty->getTexture(), nullptr);
    EXPECT_EQ(empty->getContentSize(), Size());
    LabelTTF* huge = LabelTTF::create("W", "", 1.0e9f);
    ASSERT_NE(huge->getTexture(), nullptr);
    EXPECT_LE(huge->getTexture()->getPixelsHigh(), engine::TextRasterizer::kMaxPictureSide);

    // Text areas from layout files: any side beyond the largest picture is that side.
    const int most = engine::TextRasterizer::kMaxPictureSide;
    struct Case {
        Size area;
        int width, height;
    };
    // Each case oversizes one side and expects the other unchanged. 1.0e30 does not fit an int, so
    // the limit has to be applied before the conversion. The 5000 case relies on kMaxPictureSide
    // being no larger than that.
    for (const Case& c : {Case{Size(5000, 40), most, 40}, Case{Size(1.0e30f, 40), most, 40},
                          Case{Size(100, 1.0e30f), 100, most}}) {
        LabelTTF* label = LabelTTF::create("W", "", 20, c.area);
        ASSERT_NE(label->getTexture(), nullptr) << c.area.width << " x " << c.area.height;
        EXPECT_EQ(label->getTexture()->getPixelsWide(), c.width) << c.area.width;
        EXPECT_EQ(label->getTexture()->getPixelsHigh(), c.height) << c.area.height;
    }
}

TEST_F(TextTest, AFontFileCutShortIsRefusedNotRead) {
    std::vector<uint8_t> whole;
    ASSERT_TRUE(
        engine::FileUtils::getInstance()->getFileData(engine::FontCache::kDefaultFont, whole));
    // Shows that the complete file loads, so the refusals below come from the missing bytes alone.
    ASSERT_NE(engine::TrueTypeFont::createFromBytes(whole), nullptr);
    // Under the address sanitizer: the font reader must not look past the bytes.
    for (size_t length :
         {size_t{3}, size_t{12}, size_t{100}, size_t{1000}, whole.size() / 2, whole.size() - 1}) {
        // A new vector of exactly this length, since shrinking the full one would keep the old
        // bytes in its allocation and hide a read past the end. The lengths run from less than a
        // four-byte tag to a file short of its last byte.
        std::vector<uint8_t> cut(whole.data(), whole.data() + length);
        EXPECT_EQ(engine::TrueTypeFont::createFromBytes(cut), nullptr) << length << " bytes";
    }
}

TEST_F(TextTest, AFontWhoseCharacterMapPointsOutsideItIsRefused) {
    std::vector<uint8_t> whole;
    ASSERT_TRUE(
        engine::FileUtils::getInstance()->getFileData(engine::FontCache::kDefaultFont, whole));
    // Reads count bytes, at most four, as a big-endian number: 00 0C gives 12.
    auto read = [&whole](size_t at, int count) {
        uint32_t value = 0;
        for (int k = 0; k < count; ++k) {
            value = value << 8 | whole[at + static_cast<size_t>(k)];
        }
        return value;
    };
    // The character map's place, from the table directory.
    size_t cmap = 0;
    size_t cmapLength = 0;
    // Table records of 16 bytes follow a 12-byte header that holds their number at byte 4; with 3
    // tables the loop ends at 12 + 48 = 60. Within a record the table's offset is at byte 8 and
    // its length at byte 12.
    for (size_t record = 12; record < 12 + 16 * read(4, 2); record += 16) {
        if (read(record, 4) == 0x636d6170) { // "cmap"
            cmap = read(record + 8, 4);
            cmapLength = read(record + 12, 4);
        }
    }
    // Zero means no such table was found; going on would patch the file's header instead.
    ASSERT_GT(cmap, 0u);
    struct Case {
        const char* what;
        uint32_t subtableOffset; // from the character map's start
    };
    // The first offset lands 16 bytes beyond the file. The last would wrap if added in 32 bits,
    // giving cmap - 1, which looks like a place inside the file, so a check must not overflow.
    const Case cases[] = {
        {"past the file's end", static_cast<uint32_t>(whole.size() - cmap + 16)},
        {"past the table's end, inside the file", static_cast<uint32_t>(cmapLength + 2)},
        {"at the largest offset", 0xffffffffu},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = whole;
        // Every encoding record (platform, encoding, offset) points there.
        for (size_t i = 0; i < read(cmap + 2, 2); ++i) {
            // Skips the map's 4-byte header, the records before this one and its two 2-byte ids:
            // record 1 has its offset at cmap + 16.
            const size_t offset = cmap + 4 + 8 * i + 4;
            for (int k = 0; k < 4; ++k) {
                bytes[offset + static_cast<size_t>(k)] =
                    static_cast<uint8_t>(c.subtableOffset >> (24 - 8 * k));
            }
        }
        // Such a map was once read from outside the bytes at the first lookup.
        std::unique_ptr<engine::TrueTypeFont> font = engine::TrueTypeFont::createFromBytes(bytes);
        EXPECT_EQ(font, nullptr) << c.what;
        // Reached only if the font was wrongly accepted. Drawing looks characters up, which lets a
        // sanitizer build report the outside read itself.
        if (font) {
            engine::CoverageImage image(64, 32);
            font->drawLine({'A', 'g'}, 24.0f, 0.0f, 0, image);
        }
    }
}

TEST(Utf8Test, DecodesAndReplacesMalformedBytes) {
    struct Case {
        const char* text;
        std::vector<uint32_t> expected;
    };
    // C3 A9 decodes as 3 * 64 + 0x29 = 0xE9. In the malformed cases each bad byte yields its own
    // U+FFFD, and decoding resumes at the next byte, so the "a" after a stray byte survives. That
    // literal is split because "\x80a" would be read as one escape.
    const Case cases[] = {
        {"Az", {'A', 'z'}},
        {"\xC3\xA9", {0xE9}},            // two bytes
        {"\xE2\x82\xAC", {0x20AC}},      // three bytes
        {"\xF0\x9F\x98\x80", {0x1F600}}, // four bytes
        {"\xE2\x82", {0xFFFD, 0xFFFD}},  // cut short
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},  // overlong "/"
        {"\x80"
         "a",
         {0xFFFD, 'a'}},                            // stray continuation byte
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}}, // a surrogate
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::decodeUtf8(c.text), c.expected) << c.text;
    }
}

class LabelAtlasTest : public TextTest {
protected:
    /// A strip of columns x rows cells of 10 x 12 pixels.
    static void addStrip(const std::string& key, int columns, int rows) {
        // Opaque white throughout, as these tests check cell positions and not colours.
        // Registering the picture under its key lets LabelAtlas::create find it without a file.
        std::vector<uint8_t> rgba(static_cast<size_t>(columns) * 10 * rows * 12 * 4, 255);
        engine::TextureCache::getInstance()->addTexture(
            key, engine::Texture2D::createWithPixels(rgba, columns * 10, rows * 12, key));
    }
};

TEST_F(LabelAtlasTest, CellsFollowTheCharacterOrderAcrossRows) {
    addStrip("test/grid", 4, 3); // "0".."9", ":", ";"
    auto* label = engine::LabelAtlas::create(":50", "test/grid", 10, 12, '0');
    EXPECT_EQ(label->getContentSize(), Size(30, 12));
    // A cell's index is the character minus '0', counted along the rows: ':' is 10, so with 4
    // columns it is column 2, row 2, at (20, 24). '<' is 12, one past the last cell, while '/' and
    // ' ' come out negative.
    struct Case {
        char character;
        bool found;
        engine::Rect rect;
    };
    for (const Case& c : {Case{'0', true, {0, 0, 10, 12}}, Case{'3', true, {30, 0, 10, 12}},
                          Case{'4', true, {0, 12, 10, 12}}, Case{'9', true, {10, 24, 10, 12}},
                          Case{':', true, {20, 24, 10, 12}}, Case{';', true, {30, 24, 10, 12}},
                          Case{'<', false, {}}, Case{'/', false, {}}, Case{' ', false, {}}}) {
        engine::Rect rect;
        EXPECT_EQ(label->glyphRect(c.character, rect), c.found) << c.character;
        if (c.found) {
            EXPECT_EQ(rect, c.rect) << c.character;
        }
    }
    label->setString("12345");
    EXPECT_EQ(label->getContentSize(), Size(50, 12));
}

TEST_F(LabelAtlasTest, MissingPictureStillHasASize) {
    testing_support::LogCapture capture;
    auto* label = engine::LabelAtlas::create("123", "photo/missing_font.png", 52, 69, '0');
    // The size comes from the text length and the given cell size, 3 * 52 by 69, so a layout keeps
    // its shape without the picture. glyphRect still fails, even for a character after '0'.
    EXPECT_EQ(label->getContentSize(), Size(156, 69));
    EXPECT_EQ(label->getTexture(), nullptr);
    engine::Rect rect;
    EXPECT_FALSE(label->glyphRect('1', rect));
    EXPECT_TRUE(capture.contains("photo/missing_font.png"));
}

} // namespace
