// Draws a rotated, scaled, tinted sprite, an atlas label and colour layers
// offscreen and checks pixels where the transform maths puts them, for both
// screen policies and with a frame scale other than 1.

#include "OffscreenFixture.h"

using engine::Color4B;
using render_testing::colorIs;

namespace {

const Color4B kBlue(0, 0, 128, 255);
const Color4B kGreen(0, 200, 0, 255);
const Color4B kCyan(0, 255, 255, 255);
const Color4B kBlack(0, 0, 0, 255);

struct PolicyCase {
    const char* name;
    int frameWidth;
    int frameHeight;
    engine::ResolutionPolicy policy;
    float visibleWidth; // what the policy must make of the frame
    float visibleHeight;
};

class ScreenshotTest : public render_testing::OffscreenTest,
                       public ::testing::WithParamInterface<PolicyCase> {
protected:
    /// Blue background, a green bar on the right edge of the visible area, a
    /// half-transparent white square, the sprite and the atlas label.
    void buildScene() {
        engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        scene->addChild(engine::LayerColor::create(kBlue, visible.width, visible.height), 0);
        auto* bar = engine::LayerColor::create(kGreen, 50, visible.height);
        bar->setPosition(visible.width - 50, 0);
        scene->addChild(bar, 1);
        auto* veil = engine::LayerColor::create(Color4B(255, 255, 255, 128), 100, 100);
        veil->setPosition(20, 20);
        scene->addChild(veil, 1);

        // 40 x 20: left half white, right half red. Tinted cyan, white shows
        // cyan and red shows black.
        render_testing::makeStripeTexture({Color4B(255, 255, 255, 255), Color4B(255, 0, 0, 255)},
                                          20, 20, "test/halves");
        auto* sprite = engine::Sprite::create("test/halves");
        sprite->setPosition(200, 300);
        sprite->setScaleX(2);
        sprite->setScaleY(3);
        sprite->setRotation(90); // clockwise: the picture's left half points up
        sprite->setColor(engine::Color3B(0, 255, 255));
        scene->addChild(sprite, 2);

        // Eleven 10 x 10 cells "0".."9", ":", each its own colour.
        std::vector<Color4B> cells;
        for (int i = 0; i < 11; ++i) {
            cells.emplace_back(static_cast<uint8_t>(i * 20), static_cast<uint8_t>(250 - i * 20), 60,
                               255);
        }
        render_testing::makeStripeTexture(cells, 10, 10, "test/digits");
        auto* label = engine::LabelAtlas::create("9:", "test/digits", 10, 10, '0');
        label->setPosition(400, 100);
        label->setScale(2);
        scene->addChild(label, 2);
    }
};

TEST_P(ScreenshotTest, DrawsWhereTheTransformsSay) {
    const PolicyCase& c = GetParam();
    open(c.frameWidth, c.frameHeight, c.policy);
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    ASSERT_FLOAT_EQ(visible.width, c.visibleWidth);
    ASSERT_FLOAT_EQ(visible.height, c.visibleHeight);
    buildScene();
    drawFrame();
    ASSERT_EQ(width, c.frameWidth);
    ASSERT_EQ(height, c.frameHeight);

    EXPECT_TRUE(colorIs(at(600, 900), kBlue)) << "background";
    EXPECT_TRUE(colorIs(at(c.visibleWidth - 25, 640), kGreen)) << "bar at the right edge";
    EXPECT_TRUE(colorIs(at(c.visibleWidth - 75, 640), kBlue)) << "left of the bar";
    EXPECT_TRUE(colorIs(at(70, 70), Color4B(128, 128, 191, 255))) << "half-transparent layer";

    // Sprite: 80 x 60 after scaling, turned a quarter clockwise around (200, 300):
    // 60 wide and 80 high on screen, the left half (cyan) above the centre.
    EXPECT_TRUE(colorIs(at(200, 320), kCyan));
    EXPECT_TRUE(colorIs(at(225, 335), kCyan));
    EXPECT_TRUE(colorIs(at(200, 280), kBlack));
    EXPECT_TRUE(colorIs(at(175, 265), kBlack));
    EXPECT_TRUE(colorIs(at(240, 300), kBlue)) << "right of the turned sprite";
    EXPECT_TRUE(colorIs(at(200, 345), kBlue)) << "above the turned sprite";

    // Atlas label "9:" at (400, 100), cells 20 x 20 after scaling: "9" is cell 9
    // and ":" the cell after it.
    EXPECT_TRUE(colorIs(at(410, 110), Color4B(180, 70, 60, 255)));
    EXPECT_TRUE(colorIs(at(430, 110), Color4B(200, 50, 60, 255)));
    EXPECT_TRUE(colorIs(at(450, 110), kBlue)) << "after the label";
}

INSTANTIATE_TEST_SUITE_P(
    Policies, ScreenshotTest,
    ::testing::Values(
        PolicyCase{"FixedWidth", 360, 640, engine::ResolutionPolicy::FixedWidth, 720, 1280},
        PolicyCase{"FixedHeight", 768, 1024, engine::ResolutionPolicy::FixedHeight, 960, 1280}),
    [](const ::testing::TestParamInfo<PolicyCase>& info) { return std::string(info.param.name); });

class SceneDrawingTest : public render_testing::OffscreenTest {};

TEST_F(SceneDrawingTest, InvisibleNodesAndMissingPicturesDrawNothing) {
    open(360, 640, engine::ResolutionPolicy::FixedWidth);
    scene->addChild(engine::LayerColor::create(kBlue, 720, 1280), 0);
    auto* hidden = engine::LayerColor::create(kGreen, 100, 100);
    hidden->setVisible(false);
    hidden->addChild(engine::LayerColor::create(kGreen, 100, 100)); // skipped with its parent
    scene->addChild(hidden, 1);
    auto* missing = engine::Sprite::create("no/such/picture.png");
    missing->setContentSize(engine::Size(200, 200)); // even with a size it draws nothing
    missing->setPosition(400, 400);
    scene->addChild(missing, 1);
    drawFrame();
    EXPECT_TRUE(colorIs(at(50, 50), kBlue));
    EXPECT_TRUE(colorIs(at(400, 400), kBlue));
}

} // namespace
