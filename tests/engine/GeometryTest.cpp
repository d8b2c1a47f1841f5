// Bounds of transformed rectangles: the one helper behind a node's bounding
// box, a scroll view's clip and the tests' drawn-area checks.

#include "EngineTestSupport.h"

using namespace engine;

namespace {

void expectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.getMinX(), expected.getMinX(), 1e-4);
    EXPECT_NEAR(actual.getMinY(), expected.getMinY(), 1e-4);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-4);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-4);
}

TEST(GeometryTest, TransformedBoundsHoldEveryCornerOfTheRectangle) {
    AffineTransform quarterTurn; // (x, y) -> (-y, x), then moved by (100, 50)
    quarterTurn.a = 0;
    quarterTurn.b = 1;
    quarterTurn.c = -1;
    quarterTurn.d = 0;
    quarterTurn.tx = 100;
    quarterTurn.ty = 50;
    // A rectangle away from the origin: x 10..40, y 20..30.
    expectRect(transformedBounds(quarterTurn, Rect(10, 20, 30, 10)), Rect(70, 60, 10, 30));

    AffineTransform mirrored; // x -> -2x
    mirrored.a = -2;
    expectRect(transformedBounds(mirrored, Rect(1, 0, 4, 3)), Rect(-10, 0, 8, 3));

    const Vec2 points[] = {Vec2(3, -1), Vec2(-2, 4), Vec2(0, 0)};
    expectRect(boundsOfPoints(points, 3), Rect(-2, -1, 5, 5));
    expectRect(boundsOfPoints(points, 0), Rect());
}

TEST(GeometryTest, ANodesBoundingBoxIsItsTurnedBoxInItsParent) {
    Node* node = Node::create();
    node->setContentSize(Size(40, 20));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(100, 200);
    node->setRotation(90); // clockwise: the box stands up
    expectRect(node->boundingBox(), Rect(90, 180, 20, 40));
    AutoreleasePool::getInstance()->drain();
}

} // namespace
