// Atlas pages: the texture cache resolves a picture's name to its region of a
// page, a bad manifest entry is logged and its picture loads alone, and a
// scene drawn from an atlas shows the same pixels, in fewer draw calls, as the
// same scene drawn from the pictures' own files.

#include "EngineTestSupport.h"
#include "LogCapture.h"
#include "OffscreenFixture.h"
#include "render/PngWriter.h"

#include <filesystem>

namespace {

using engine::Color4B;

/// RGBA pixels of a width x height picture whose colour depends on (x, y).
std::vector<uint8_t> pattern(int width, int height, int seed) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = static_cast<uint8_t>(40 * x + seed);
            p[1] = static_cast<uint8_t>(60 * y + 2 * seed);
            p[2] = static_cast<uint8_t>(255 - 30 * x - 20 * y);
            p[3] = static_cast<uint8_t>(x == 0 ? 128 : 255);
        }
    }
    return rgba;
}

/// Copies a picture into a page at (left, top).
void paste(std::vector<uint8_t>& page, int pageWidth, const std::vector<uint8_t>& picture,
           int width, int height, int left, int top) {
    for (int y = 0; y < height; ++y) {
        std::copy_n(&picture[static_cast<size_t>(y) * width * 4], width * 4,
                    &page[(static_cast<size_t>(top + y) * pageWidth + left) * 4]);
    }
}

class AtlasTest : public render_testing::OffscreenTest {
protected:
    static constexpr int kPage = 32;

    void SetUp() override {
        OffscreenTest::SetUp();
        root = testing_support::scratchFolder("atlas");
        std::filesystem::remove_all(root + "/atlas");
        engine::FileUtils::createDirectories(root + "/pic");
        engine::FileUtils::createDirectories(root + "/atlas");
        const std::vector<uint8_t> a = pattern(6, 4, 0);
        const std::vector<uint8_t> digits = pattern(9, 3, 70); // three 3 x 3 cells
        const std::vector<uint8_t> out = pattern(4, 4, 140);
        engine::PngWriter::writeFile(root + "/pic/a.png", 6, 4, a);
        engine::PngWriter::writeFile(root + "/pic/digits.png", 9, 3, digits);
        engine::PngWriter::writeFile(root + "/pic/out.png", 4, 4, out);
        // Everything around the regions is a loud colour: a sample outside shows.
        std::vector<uint8_t> page(kPage * kPage * 4, 0);
        for (size_t i = 0; i < page.size(); i += 4) {
            page[i] = 255;
            page[i + 3] = 255;
        }
        paste(page, kPage, a, 6, 4, 3, 5);
        paste(page, kPage, digits, 9, 3, 12, 20);
        engine::PngWriter::writeFile(root + "/atlas/t_0.png", kPage, kPage, page);
        engine::FileUtils::getInstance()->setAssetRoot(root);
    }

    void writeAtlas() {
        testing_support::writeFile(root + "/atlas/atlases.json",
                                   R"({"atlases": ["atlas/t.json", "atlas/none.json"]})");
        testing_support::writeFile(root + "/atlas/t.json", R"({"pages": [
            {"file": "atlas/t_0.png", "size": [32, 32], "regions": [
                {"name": "pic/a.png", "rect": [3, 5, 6, 4]},
                {"name": "pic/digits.png", "rect": [12, 20, 9, 3]},
                {"name": "pic/out.png", "rect": [30, 30, 4, 4]}]},
            {"file": "atlas/t_0.png", "size": [32, 32], "regions": [
                {"name": "pic/a.png", "rect": [0, 0, 6, 4]}]},
            {"size": [32, 32]}]})");
    }

    /// A scene of the three pictures, turned, scaled and cut, drawn once.
    void drawScene() {
        open(360, 640, engine::ResolutionPolicy::FixedWidth);
        engine::Sprite* whole = engine::Sprite::create("pic/a.png");
        whole->setPosition(200, 300);
        whole->setScale(20);
        scene->addChild(whole);
        engine::Sprite* turned = engine::Sprite::create("pic/a.png");
        turned->setPosition(500, 900);
        turned->setScale(15);
        turned->setRotation(90);
        turned->setFlipX(true);
        scene->addChild(turned);
        engine::Sprite* part = engine::Sprite::create("pic/a.png", engine::Rect(2, 1, 3, 2));
        part->setPosition(550, 300);
        part->setScale(30);
        scene->addChild(part);
        auto* label = engine::LabelAtlas::create("1201", "pic/digits.png", 3, 3, '0');
        label->setPosition(100, 600);
        label->setScale(25);
        scene->addChild(label);
        drawFrame();
    }

    std::string root;
};

TEST_F(AtlasTest, PicturesResolveToTheirRegionsAndBadEntriesLoadAlone) {
    writeAtlas();
    testing_support::LogCapture log;
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    const engine::TextureCache::Picture a = cache->picture("pic/a.png");
    ASSERT_NE(a.texture, nullptr);
    EXPECT_EQ(a.texture->getName(), "atlas/t_0.png");
    EXPECT_EQ(a.rect.origin.x, 3);
    EXPECT_EQ(a.rect.origin.y, 5);
    EXPECT_EQ(a.rect.size.width, 6);
    EXPECT_EQ(a.rect.size.height, 4);
    EXPECT_EQ(cache->picture("pic/digits.png").texture, a.texture);

    // Outside its page: skipped, so the picture is its own file.
    const engine::TextureCache::Picture out = cache->picture("pic/out.png");
    ASSERT_NE(out.texture, nullptr);
    EXPECT_EQ(out.texture->getName(), "pic/out.png");
    EXPECT_EQ(out.rect.size.width, 4);
    EXPECT_EQ(cache->picture("pic/missing.png").texture, nullptr);

    EXPECT_EQ(log.count({"atlas/t.json", "inside its page"}), 1);
    EXPECT_EQ(log.count({"pic/a.png", "two atlas regions"}), 1);
    EXPECT_EQ(log.count({"atlas/t.json", "without file, size and regions"}), 1);
    EXPECT_EQ(log.count({"missing atlas", "atlas/none.json"}), 1);
}

TEST_F(AtlasTest, ASceneDrawnFromAnAtlasShowsThePicturesOwnPixelsInOneCall) {
    drawScene();
    const std::vector<uint8_t> alone = pixels;
    const int callsAlone = display->getRenderer().lastFrameCounters().drawCalls;
    TearDown();
    SetUp();
    writeAtlas();
    drawScene();
    EXPECT_TRUE(pixels == alone) << "the atlas changed what is drawn";
    EXPECT_EQ(callsAlone, 2); // the three of a.png in one call, the label in another
    EXPECT_EQ(display->getRenderer().lastFrameCounters().drawCalls, 1);
    EXPECT_EQ(display->getRenderer().lastFrameCounters().textureSwitches, 0);
}

} // namespace
