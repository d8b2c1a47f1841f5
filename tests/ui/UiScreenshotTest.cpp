// Draws the demo layout offscreen with the SDL renderer, writes the frame to
// ui_demo.png in the build folder (for a person to look at) and checks the
// pixels where the layout puts its widgets.

#include "../render/OffscreenFixture.h"
#include "render/FontCache.h"
#include "render/PngWriter.h"
#include "ui/LayoutAnimationManager.h"
#include "ui/LayoutReader.h"
#include "ui/Widget.h"
#include "ui/WidgetContainer.h"

#include <string>

namespace {

using engine::Color4B;
using render_testing::colorIs;

// The asset root and the three singletons outlive one test, so TearDown puts back or destroys what
// SetUp and the layout loading leave behind.
class UiScreenshotTest : public render_testing::OffscreenTest {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        engine::FileUtils::getInstance()->setAssetRoot(BUBBLE_TEST_DATA_DIR);
    }
    void TearDown() override {
        // The base fixture tears down first, while the reader, the animation manager and the font
        // cache still exist.
        OffscreenTest::TearDown();
        engine::LayoutReader::destroyInstance();
        engine::LayoutAnimationManager::destroyInstance();
        engine::FontCache::destroyInstance();
        engine::FileUtils::getInstance()->setAssetRoot("");
    }
};

TEST_F(UiScreenshotTest, TheDemoLayoutDrawsWhereItSays) {
    // The scale is 360 / 720 = 0.5, so the points checked below are design units: x 600 falls on
    // pixel column 300.
    open(360, 640, engine::ResolutionPolicy::FixedWidth); // half scale: 720 x 1280 design
    engine::Widget* root = engine::LayoutReader::getInstance()->widgetFromFile("demo_layout.json");
    ASSERT_NE(root, nullptr);
    auto* container = engine::WidgetContainer::create();
    container->addWidget(root);
    scene->addChild(container);
    drawFrame();

    // The picture is written before the colour checks, so a failed check still leaves a frame to
    // look at. A failed write is reported without stopping those checks.
    std::string path = std::string(BUBBLE_BINARY_DIR) + "/ui_demo.png";
    EXPECT_TRUE(engine::PngWriter::writeFile(path, width, height, pixels)) << path;

    EXPECT_TRUE(colorIs(at(20, 20), Color4B(30, 45, 70, 255))) << "the root panel's colour";
    EXPECT_TRUE(colorIs(at(600, 440), Color4B(235, 225, 200, 255))) << "the dialog's picture";
    // Bars are sampled in pairs on both sides of the fill's edge, here x 300 and 470. A fill that
    // ends too early fails the first check, one that runs too far fails the second.
    EXPECT_TRUE(colorIs(at(300, 530), Color4B(70, 140, 230, 255))) << "slider filled to 60 %";
    EXPECT_TRUE(colorIs(at(470, 530), Color4B(80, 80, 90, 255))) << "slider bar past 60 %";
    EXPECT_TRUE(colorIs(at(250, 440), Color4B(240, 170, 40, 255))) << "loading bar up to 70 %";
    EXPECT_TRUE(colorIs(at(520, 440), Color4B(200, 185, 155, 255))) << "its track past 70 %";
    EXPECT_TRUE(colorIs(at(222, 350), Color4B(70, 50, 35, 255))) << "the coins' plate";
    EXPECT_TRUE(colorIs(at(200, 630), Color4B(200, 40, 40, 255))) << "the check box's cross";
    EXPECT_TRUE(colorIs(at(290, 840), Color4B(60, 170, 90, 255))) << "the play button";
    EXPECT_TRUE(colorIs(at(290, 730), Color4B(150, 150, 150, 255))) << "the disabled button";
}

} // namespace
