// JPEG pictures: the shipped one decodes, and damaged copies of it are
// refused with a log line naming the file, never decoded from made-up data
// (under the sanitizers: never read out of bounds).

#include "EngineTestSupport.h"
#include "render/Texture2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>

namespace {

const char* const kShippedJpeg = "photo/bg_game&level&main.jpg";

class JpegDecodingTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance()->setAssetRoot(std::string(BUBBLE_SOURCE_DIR) + "/assets");
        ASSERT_TRUE(engine::FileUtils::getInstance()->getFileData(kShippedJpeg, shipped));
    }
    void TearDown() override {
        engine::AutoreleasePool::getInstance()->drain();
        engine::FileUtils::getInstance()->setAssetRoot("");
    }

    /// Where the first segment with this marker starts (its 0xff byte); the
    /// segments before the picture data are walked by their lengths.
    size_t segment(uint8_t marker) const {
        size_t at = 2;
        while (at + 4 <= shipped.size() && shipped[at] == 0xff) {
            if (shipped[at + 1] == marker) {
                return at;
            }
            at += 2 + (static_cast<size_t>(shipped[at + 2]) << 8 | shipped[at + 3]);
        }
        ADD_FAILURE() << "no segment 0x" << std::hex << int{marker};
        return 0;
    }

    std::vector<uint8_t> shipped;
};

TEST_F(JpegDecodingTest, TheShippedPictureDecodes) {
    engine::Texture2D* picture = engine::Texture2D::createWithImageData(shipped, kShippedJpeg);
    ASSERT_NE(picture, nullptr);
    const size_t frame = segment(0xc0); // baseline frame: precision, height, width
    EXPECT_EQ(picture->getPixelsHigh(), shipped[frame + 5] << 8 | shipped[frame + 6]);
    EXPECT_EQ(picture->getPixelsWide(), shipped[frame + 7] << 8 | shipped[frame + 8]);
    const std::vector<uint8_t>& rgba = picture->getPixels();
    for (size_t i = 3; i < rgba.size(); i += 4) {
        ASSERT_EQ(rgba[i], 255) << "a JPEG is opaque, pixel " << i / 4;
    }
}

TEST_F(JpegDecodingTest, DamagedCopiesAreRefusedByName) {
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    const Case cases[] = {
        {"cut in half", [](std::vector<uint8_t>& bytes) { bytes.resize(bytes.size() / 2); }},
        {"cut before the picture data",
         [this](std::vector<uint8_t>& bytes) { bytes.resize(segment(0xda)); }},
        {"only its start marker", [](std::vector<uint8_t>& bytes) { bytes.resize(3); }},
        // Code counts adding up past the 256 codes a table holds: the Huffman
        // table builder indexed past its arrays on such a table.
        {"a Huffman table of 4080 codes",
         [this](std::vector<uint8_t>& bytes) {
             const size_t table = segment(0xc4) + 5; // after marker, length, class and id
             std::fill(bytes.begin() + static_cast<long>(table),
                       bytes.begin() + static_cast<long>(table) + 16, 0xff);
         }},
        {"8193 pixels wide",
         [this](std::vector<uint8_t>& bytes) {
             const size_t frame = segment(0xc0);
             bytes[frame + 7] = 8193 >> 8;
             bytes[frame + 8] = 8193 & 0xff;
         }},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = shipped;
        c.damage(bytes);
        testing_support::LogCapture log;
        EXPECT_EQ(engine::Texture2D::createWithImageData(bytes, "damaged.jpg"), nullptr) << c.what;
        EXPECT_EQ(log.count({"damaged.jpg", "JPEG"}), 1) << c.what;
    }
}

TEST_F(JpegDecodingTest, AProgressivePictureOfMoreThan100ScansIsRefused) {
    // 16 x 16 pixels in four scans: the DC coefficients, then each colour's AC band.
    std::ifstream file(std::string(BUBBLE_SOURCE_DIR) +
                           "/tests/fuzz/corpus/png/jpeg_four_scans.jpg",
                       std::ios::binary);
    const std::vector<uint8_t> fourScans{std::istreambuf_iterator<char>(file), {}};
    ASSERT_GT(fourScans.size(), 4u);
    // The last scan, from its marker to the end marker, sent again and again:
    // a decoder takes each copy as a pass over the whole picture.
    const uint8_t scanMarker[] = {0xff, 0xda};
    const auto lastScan = std::find_end(fourScans.begin(), fourScans.end() - 2,
                                        std::begin(scanMarker), std::end(scanMarker));
    ASSERT_NE(lastScan, fourScans.end() - 2);
    for (int scans : {4, 100, 101}) {
        std::vector<uint8_t> bytes(fourScans.begin(), fourScans.end() - 2);
        for (int copy = 4; copy < scans; ++copy) {
            bytes.insert(bytes.end(), lastScan, fourScans.end() - 2);
        }
        bytes.insert(bytes.end(), fourScans.end() - 2, fourScans.end());
        testing_support::LogCapture log;
        engine::Texture2D* picture = engine::Texture2D::createWithImageData(bytes, "scans.jpg");
        if (scans <= 100) {
            ASSERT_NE(picture, nullptr) << scans << " scans";
            EXPECT_EQ(picture->getPixelsWide(), 16);
        } else {
            EXPECT_EQ(picture, nullptr) << scans << " scans";
            EXPECT_EQ(log.count({"scans.jpg", "more than 100 scans"}), 1);
        }
    }
}

} // namespace
