// Where bones and their displays are drawn: a label put into a bone, display
// changes from keyframes, tweens, and poses inherited from parent bones.

#include "AnimTestSupport.h"

#include "render/LabelAtlas.h"

#include <cmath>

using namespace engine;
using anim_testing::AnimTest;
using anim_testing::RecordingRenderer;
using testing_support::LogCapture;

namespace {

Vec2 centreOf(const std::vector<RecordingRenderer::Batch>& batches) {
    Vec2 sum;
    int count = 0;
    for (const auto& batch : batches) {
        for (const Vec2& p : batch.positions) {
            sum += p;
            ++count;
        }
    }
    return count ? sum / static_cast<float>(count) : sum;
}

Rect boundsOf(const std::vector<RecordingRenderer::Batch>& batches) {
    std::vector<Vec2> points;
    for (const auto& batch : batches) {
        points.insert(points.end(), batch.positions.begin(), batch.positions.end());
    }
    return boundsOfPoints(points.data(), points.size());
}

} // namespace

class BoneDisplayTest : public AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        Director::getInstance()->setRenderer(&recorder);
    }
    void TearDown() override {
        Director::getInstance()->setRenderer(nullptr);
        AnimTest::TearDown();
    }

    static Texture2D* texture(const std::string& path) {
        return TextureCache::getInstance()->textureForKey(path);
    }

    RecordingRenderer recorder;
};

TEST_F(BoneDisplayTest, ALabelPutIntoABoneIsDrawnWhereTheBoneIs) {
    // demo_robot_Spin moves the body from x 0 to 100 and turns it from 0 to 90
    // degrees over 20 frames (30 a second); the badge bone hangs 8 units under
    // the body's pivot, so it swings round with it.
    Armature* robot = addArmature("demo.json", "demo_robot", 300, 400);
    Bone* badge = robot->getBone("badge");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getContentSize(), Size(36, 36)) << "the size of its picture";
    LabelAtlas* label = LabelAtlas::create("12", "digits.png", 12, 20, '0');
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    label->setPosition(badge->getContentSize().width / 2, badge->getContentSize().height / 2);
    badge->addDisplay(label, 0);
    EXPECT_EQ(label->getParent(), badge);

    robot->getAnimation()->play("demo_robot_Spin");
    runFrames(20); // frame 10: x 50, turned 45 degrees
    ASSERT_EQ(recorder.batchesOf(texture("digits.png")).size(), 2u) << "two glyphs";
    EXPECT_TRUE(recorder.batchesOf(texture("badge.png")).empty()) << "the picture was replaced";
    float angle = degreesToRadians(45);
    // A point (0, -8) under the pivot, turned clockwise by the angle.
    Vec2 expected(300 + 50 - 8 * std::sin(angle), 400 - 8 * std::cos(angle));
    Vec2 centre = centreOf(recorder.batchesOf(texture("digits.png")));
    EXPECT_NEAR(centre.x, expected.x, 0.05);
    EXPECT_NEAR(centre.y, expected.y, 0.05);
    Rect turned = boundsOf(recorder.batchesOf(texture("digits.png")));
    EXPECT_NEAR(turned.size.width, (24 + 20) * std::cos(angle), 0.05) << "turned with the bone";

    runFrames(30); // the end: x 100, a quarter turn
    centre = centreOf(recorder.batchesOf(texture("digits.png")));
    EXPECT_NEAR(centre.x, 300 + 100 - 8, 0.05);
    EXPECT_NEAR(centre.y, 400, 0.05);
    Rect upright = boundsOf(recorder.batchesOf(texture("digits.png")));
    EXPECT_NEAR(upright.size.width, 20, 0.05);
    EXPECT_NEAR(upright.size.height, 24, 0.05);
}

TEST_F(BoneDisplayTest, DisplayKeyframesSwitchPicturesAndBonesKeepTheirDrawOrder) {
    // demo_robot_Static shows the blinking head from frame 34 to 38.
    Armature* robot = addArmature("demo.json", "demo_robot", 360, 640);
    robot->getAnimation()->play("demo_robot_Static");
    runFrames(70); // frame 35
    EXPECT_EQ(robot->getBone("head")->getCurrentDisplayIndex(), 1);
    EXPECT_EQ(recorder.batchesOf(texture("head_blink.png")).size(), 1u);
    EXPECT_TRUE(recorder.batchesOf(texture("head.png")).empty());

    // Draw order: the arms (z -1) before the body (0), the head (1), the badge (2).
    std::vector<Texture2D*> order;
    for (const auto& batch : recorder.batches) {
        order.push_back(batch.texture);
    }
    EXPECT_EQ(order,
              (std::vector<Texture2D*>{texture("arm.png"), texture("arm.png"), texture("body.png"),
                                       texture("head_blink.png"), texture("badge.png")}));

    runFrames(8); // frame 39
    EXPECT_EQ(robot->getBone("head")->getCurrentDisplayIndex(), 0);
    EXPECT_EQ(recorder.batchesOf(texture("head.png")).size(), 1u);
}

TEST_F(BoneDisplayTest, ReplacingDisplaysByIndex) {
    Armature* robot = addArmature("demo.json", "demo_robot");
    Bone* head = robot->getBone("head");
    Node* hidden = Node::create();
    head->addDisplay(hidden, 1); // not shown: display 0 is
    EXPECT_EQ(hidden->getParent(), nullptr);
    EXPECT_EQ(head->getDisplay(1), hidden);

    Node* far = Node::create();
    head->addDisplay(far, 4); // places 2 and 3 stay empty
    EXPECT_EQ(head->getDisplayCount(), 5);
    EXPECT_EQ(head->getDisplay(3), nullptr);
    head->changeDisplayByIndex(3);
    EXPECT_EQ(head->getChildrenCount(), 0u) << "an empty place shows nothing";
    head->changeDisplayByIndex(4);
    EXPECT_EQ(far->getParent(), head);

    LogCapture log;
    head->addDisplay(robot->getBone("body")->getDisplay(0), 0); // the body's shown picture
    head->addDisplay(Node::create(), -1);
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_TRUE(log.contains("already has a parent"));
    auto* picture = dynamic_cast<Sprite*>(head->getDisplay(0));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getTexturePath(), "head.png") << "the head's own picture stays";
}

// Poses -------------------------------------------------------------------

struct TweenCase {
    Tween tween;
    float expectedX; ///< at a quarter of the way from x 0 to x 100
};

TEST(TweenTest, KeyframeSegmentsFollowTheirTween) {
    const float quarter = kPi / 8; // a quarter of a half turn
    const TweenCase cases[] = {
        {Tween::Linear, 25},
        {Tween::EaseIn, 100 * (1 - std::cos(quarter))},
        {Tween::EaseOut, 100 * std::sin(quarter)},
        {Tween::EaseInOut, 100 * 0.5f * (1 - std::cos(kPi / 4))},
        {Tween::Hold, 0},
    };
    for (const TweenCase& c : cases) {
        MovementData::BoneTimeline timeline;
        MovementData::KeyFrame from;
        from.frame = 4;
        from.tween = c.tween;
        MovementData::KeyFrame to = from;
        to.frame = 12;
        to.pose.position.x = 100;
        to.pose.display = 1;
        timeline.keyFrames = {from, to};
        SCOPED_TRACE(static_cast<int>(c.tween));
        EXPECT_NEAR(timeline.sample(6).position.x, c.expectedX, 1e-3);
        EXPECT_EQ(timeline.sample(11.9).display, -1) << "until the next keyframe";
        EXPECT_FLOAT_EQ(timeline.sample(0).position.x, 0) << "before the first keyframe";
        EXPECT_FLOAT_EQ(timeline.sample(20).position.x, 100) << "after the last";
        EXPECT_EQ(timeline.sample(12).display, 1);
    }
}

struct PlacementCase {
    const char* label;
    BonePose parent;
    BonePose child;
};

BonePose pose(float x, float y, float rotation, float scaleX, float scaleY) {
    BonePose p;
    p.position = Vec2(x, y);
    p.rotation = rotation;
    p.scaleX = scaleX;
    p.scaleY = scaleY;
    return p;
}

/// A node with the pose's transform (no content size, so no anchor offset).
Node* nodeWith(const BonePose& p) {
    Node* node = Node::create();
    node->setPosition(p.position);
    node->setRotation(p.rotation);
    node->setScaleX(p.scaleX);
    node->setScaleY(p.scaleY);
    return node;
}

TEST(BonePoseTest, AChildBoneIsPlacedAsANodeInsideItsParentNodeWouldBe) {
    // Whenever the parent's scale is the same size on both axes, the flat pose
    // must transform points exactly as a child node inside a parent node.
    const PlacementCase cases[] = {
        {"Moved", pose(10, 20, 0, 1, 1), pose(5, -3, 0, 1, 1)},
        {"Turned", pose(10, 20, 90, 1, 1), pose(0, -8, 30, 1, 1)},
        {"TurnedAndScaled", pose(-4, 7, 200, 2, 2), pose(3, 4, -75, 0.5f, 3)},
        {"Mirrored", pose(0, 0, 40, -1.5f, 1.5f), pose(6, 2, 25, 1, 2)},
        {"UpsideDown", pose(1, 2, 10, -1, -1), pose(6, 2, 25, 1, 1)},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.label);
        Node* parent = nodeWith(c.parent);
        Node* child = nodeWith(c.child);
        parent->addChild(child);
        AffineTransform expected =
            parent->nodeToParentTransform().concat(child->nodeToParentTransform());
        AffineTransform actual = nodeWith(c.child.placedIn(c.parent))->nodeToParentTransform();
        for (const Vec2& p : {Vec2(0, 0), Vec2(10, 0), Vec2(0, 10)}) {
            EXPECT_NEAR(actual.apply(p).x, expected.apply(p).x, 1e-3);
            EXPECT_NEAR(actual.apply(p).y, expected.apply(p).y, 1e-3);
        }
    }
    AutoreleasePool::getInstance()->drain();
}

TEST(BonePoseTest, OpacityIsInheritedFromTheParentBone) {
    BonePose parent;
    parent.opacity = 128;
    BonePose child;
    child.opacity = 128;
    EXPECT_NEAR(child.placedIn(parent).opacity, 64.25f, 0.01);
}
