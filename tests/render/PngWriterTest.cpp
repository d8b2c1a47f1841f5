// Screenshots as PNG: what is written decodes to the same pixels, equal
// pictures give equal bytes, and failures are reported, not hidden.

#include "render/PngWriter.h"
#include "EngineTestSupport.h"
#include "render/Texture2D.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Checks that encoded pixels survive a round trip through the texture decoder, and that bad input
// yields an empty result or false. The test data runs through (i * 37) % 251, starting 0, 37, 74,
// 111, so neighbouring bytes differ and alpha varies as well.
std::vector<uint8_t> gradient(int width, int height) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < rgba.size(); ++i) {
        rgba[i] = static_cast<uint8_t>((i * 37) % 251);
    }
    return rgba;
}

TEST(PngWriterTest, EncodesLosslesslyAndTheSameEveryTime) {
    std::vector<uint8_t> pixels = gradient(13, 7);
    std::vector<uint8_t> png = engine::PngWriter::encode(13, 7, pixels);
    // Guards the index below; a PNG starts with an eight-byte signature whose second byte is 'P'.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    EXPECT_EQ(engine::PngWriter::encode(13, 7, pixels), png);

    engine::Texture2D* decoded = engine::Texture2D::createWithImageData(png, "round-trip");
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->getPixelsWide(), 13);
    EXPECT_EQ(decoded->getPixelsHigh(), 7);
    EXPECT_EQ(decoded->getPixels(), pixels);
    engine::AutoreleasePool::getInstance()->drain();
}

TEST(PictureDecodingTest, OnlyPngAndJpegOfAtMost8192PixelsASideAreDecoded) {
    // Bytes of no known format, which a TGA decoder took for a picture large
    // enough to keep it busy for seconds (found by fuzzing).
    const std::vector<uint8_t> noFormat = {0xec, 0x00, 0x03, 0xa4, 0xa4, 0x99, 0x02, 0x00,
                                           0xfa, 0x01, 0x61, 0x72, 0x03, 0xa9, 0x90, 0x20,
                                           0x18, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xa4};
    EXPECT_EQ(engine::Texture2D::createWithImageData(noFormat, "tga"), nullptr);

    // A real PNG whose header then claims 8193 x 7 pixels.
    std::vector<uint8_t> wide = engine::PngWriter::encode(13, 7, gradient(13, 7));
    ASSERT_GT(wide.size(), 24u);
    const uint32_t width = 8193;
    for (int k = 0; k < 4; ++k) {
        wide[16 + static_cast<size_t>(k)] = static_cast<uint8_t>(width >> (24 - 8 * k));
    }
    EXPECT_EQ(engine::Texture2D::createWithImageData(wide, "wide"), nullptr);
    engine::AutoreleasePool::getInstance()->drain();
}

TEST(PngWriterTest, RefusesBadSizesAndUnwritablePaths) {
    // Three rows give 48 bytes where 4 x 4 RGBA needs 64.
    EXPECT_TRUE(engine::PngWriter::encode(4, 4, gradient(4, 3)).empty());
    EXPECT_TRUE(engine::PngWriter::encode(0, 0, {}).empty());

    testing_support::LogCapture capture;
    std::string path =
        (std::filesystem::temp_directory_path() / "no-such-folder-for-bubble" / "shot.png")
            .string();
    // Size and pixels agree here, which leaves the missing folder as the reason to fail.
    EXPECT_FALSE(engine::PngWriter::writeFile(path, 4, 3, gradient(4, 3)));
    EXPECT_TRUE(capture.contains(path));
}

} // namespace
