// The demo armature drawn offscreen mid-movement, written as a PNG into the
// build folder (anim_screenshots/) for a person to look at, with the pixels
// that the bone maths fixes checked.

#include "AnimTestSupport.h"
#include "OffscreenFixture.h"

#include "render/PngWriter.h"

using namespace engine;
using render_testing::colorIs;

namespace {
const Color4B kBackground(235, 238, 242, 255);
const Color4B kBody(60, 110, 215, 255);
const Color4B kArm(240, 140, 40, 255);
const Color4B kBadge(220, 40, 60, 255);
} // namespace

class AnimScreenshotTest : public render_testing::OffscreenTest {
protected:
    void TearDown() override {
        render_testing::OffscreenTest::TearDown();
        ArmatureDataManager::destroyInstance();
        FileUtils::getInstance()->setAssetRoot("");
    }

    /// Frame pixels of a colour in a square of design units around a point.
    int countAround(const Vec2& centre, float halfSide, const Color4B& color) const {
        int count = 0;
        float step = 1.0f / Director::getInstance()->getScaleX(); // one pixel
        for (float y = centre.y - halfSide; y <= centre.y + halfSide; y += step) {
            for (float x = centre.x - halfSide; x <= centre.x + halfSide; x += step) {
                count += render_testing::near(at(x, y), color) ? 1 : 0;
            }
        }
        return count;
    }

    Armature* robot(const std::string& movement, float x, float y) {
        Armature* armature = Armature::create("demo_robot");
        armature->setPosition(x, y);
        armature->setScale(2);
        scene->addChild(armature, 1);
        armature->getAnimation()->play(movement);
        return armature;
    }
};

TEST_F(AnimScreenshotTest, TheDemoArmatureMidMovement) {
    FileUtils::getInstance()->setAssetRoot(BUBBLE_TEST_DATA_DIR);
    open(540, 960, ResolutionPolicy::FixedWidth);
    ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo("demo.json"));
    scene->addChild(LayerColor::create(kBackground, 720, 1280), 0);

    robot("demo_robot_Static", 180, 900);
    robot("demo_robot_Wave", 520, 900); // right arm raised at frame 8
    Armature* spinning = robot("demo_robot_Spin", 180, 450);
    Bone* badge = spinning->getBone("badge");
    LabelAtlas* label = LabelAtlas::create("42", "digits.png", 12, 20, '0');
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    label->setPosition(badge->getContentSize().width / 2, badge->getContentSize().height / 2);
    badge->addDisplay(label, 0);
    robot("demo_robot_Remove", 520, 450); // swelling before it bursts

    for (int i = 0; i < 15; ++i) {
        Director::getInstance()->mainLoop(1.0f / 60.0f);
    }
    drawFrame(); // the 16th update: frame 8 of every movement
    std::string folder = std::string(BUBBLE_BINARY_DIR) + "/anim_screenshots";
    ASSERT_TRUE(FileUtils::createDirectories(folder));
    ASSERT_TRUE(
        PngWriter::writeFile(folder + "/armatures_mid_movement.png", width, height, pixels));

    EXPECT_TRUE(colorIs(at(220, 850), kBody)) << "idle robot's body";
    // Waving robot: the right shoulder at (36, 24) from the body, the arm turned
    // 160 degrees up from hanging down; 27 units along it (of 54) is arm.
    float angle = degreesToRadians(160);
    Vec2 along(std::sin(angle), -std::cos(angle));
    Vec2 onArm = Vec2(520, 900) + (Vec2(36, 24) + along * 27) * 2;
    EXPECT_TRUE(colorIs(at(onArm.x, onArm.y), kArm)) << "raised arm";
    EXPECT_TRUE(colorIs(at(520 + 2 * 45, 900 - 2 * 40), kBackground)) << "no arm hanging down";
    // Spinning robot at frame 8 of 20: turned 36 degrees and moved 40 to the
    // right; the badge (0, -8) under the body shows the label's white glyphs
    // and its red picture nowhere.
    float spin = degreesToRadians(36);
    Vec2 badgeCentre =
        Vec2(180, 450) + (Vec2(40, 0) + Vec2(-8 * std::sin(spin), -8 * std::cos(spin))) * 2;
    EXPECT_GT(countAround(badgeCentre, 24, Color4B(255, 255, 255, 255)), 100) << "the label";
    EXPECT_EQ(countAround(badgeCentre, 24, kBadge), 0) << "the replaced picture";
    EXPECT_GT(countAround(Vec2(180, 884), 24, kBadge), 100) << "an idle robot's badge";
}
