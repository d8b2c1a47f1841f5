// The launcher: when a lifted finger fires, when a tap on the launcher swaps,
// and how the next bubble moves up and a new one is drawn after a shot.
#include "BoardFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using board_testing::BoardTest;

class ShooterTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        openReadyLevel(kBandLevel);
        seconds(0.6f); // past the first settle delay
    }

    /// The point at `distance` from the shooter whose |dx| / distance is `flatness`,
    /// up and to the left.
    engine::Vec2 aimPoint(float flatness, float distance) const {
        const b2Vec2 body = board->getShooterBubble()->GetBody()->GetPosition();
        const engine::Vec2 from(body.x * 32.0f, body.y * 32.0f);
        return engine::Vec2(from.x - flatness * distance,
                            from.y + std::sqrt(1 - flatness * flatness) * distance);
    }
};

TEST_F(ShooterTest, FiresOnlyWhenLiftedHighEnoughWithinTheAimLimit) {
    Bubbles* shooter = board->getShooterBubble();
    ASSERT_NE(shooter, nullptr);
    struct Case {
        const char* what;
        engine::Vec2 lift;
    };
    const Case refused[] = {
        {"40 units above the firing position", firing() + engine::Vec2(-20, 40)},
        {"too flat (|dx| / d = 0.98)", aimPoint(0.98f, 300.0f)},
        {"below the bubble", firing() + engine::Vec2(-150, -20)},
    };
    for (const Case& test : refused) {
        tap(firing() + engine::Vec2(0, 200), test.lift);
        runFrames(1);
        EXPECT_FALSE(shooter->getIsMoving()) << test.what;
        EXPECT_EQ(board->getShooterBubble(), shooter) << test.what;
    }
    // A second finger is not taken at all.
    EXPECT_FALSE(board->onTouchBegan(finger(firing() + engine::Vec2(0, 300), 1)));

    tap(firing() + engine::Vec2(0, 200), firing() + engine::Vec2(-20, 60));
    EXPECT_TRUE(shooter->getIsMoving());
    EXPECT_TRUE(shooter->getIsShootBubble());
    const b2Vec2 velocity = shooter->GetBody()->GetLinearVelocity();
    EXPECT_NEAR(velocity.Length(), 50.0f, 1e-3);
    EXPECT_LT(velocity.x, 0.0f); // towards the finger, up and left
    EXPECT_GT(velocity.y, 0.0f);
    EXPECT_TRUE(shooter->GetBody()->IsBullet());
    EXPECT_EQ(shooter->GetBody()->GetJointList(), nullptr);
}

TEST_F(ShooterTest, AfterAShotTheNextBubbleMovesUpAndANewNextIsDrawn) {
    Bubbles* shooter = board->getShooterBubble();
    Bubbles* next = board->getNextBubble();
    ASSERT_NE(next, nullptr);
    tap(firing() + engine::Vec2(0, 200), firing() + engine::Vec2(0, 300));
    ASSERT_TRUE(shooter->getIsMoving());

    EXPECT_EQ(board->getShooterBubble(), next);
    EXPECT_EQ(board->launcher().getReadyBubble(), next);
    EXPECT_EQ(board->getNextBubble(), nullptr);
    EXPECT_TRUE(board->getIsShooterBusy());
    EXPECT_TRUE(next->getIsReadyMove());
    // Busy: the next touch does nothing.
    tap(firing() + engine::Vec2(0, 200), firing() + engine::Vec2(0, 300));
    EXPECT_FALSE(next->getIsMoving());

    seconds(0.6f); // 0.2 s move and 0.3 s scale-up
    EXPECT_FALSE(board->getIsShooterBusy());
    Bubbles* fresh = board->getNextBubble();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, next);
    EXPECT_EQ(board->launcher().getPinnedNextBubble(), fresh);
    EXPECT_TRUE(fresh->getType().key == "R" || fresh->getType().key == "B");
    const Bubbles* now = board->getShooterBubble();
    ASSERT_NE(now, nullptr);
    const b2Vec2 body = now->GetBody()->GetPosition();
    EXPECT_NEAR(body.x * 32.0f, firing().x, 2.0f);
    EXPECT_NEAR(body.y * 32.0f, firing().y, 2.0f);
    EXPECT_NE(now->GetBody()->GetJointList(), nullptr);
    EXPECT_FLOAT_EQ(now->getSprite()->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(fresh->getSprite()->getScale(), 0.8f);
}

TEST_F(ShooterTest, ANextBubbleWhoseColourLeftTheFieldIsReplacedOnArrival) {
    // Only red stands in the field, so the draw gives red; then red goes and blue comes.
    Bubbles* next = board->getNextBubble();
    ASSERT_EQ(next->getType().key, "R");
    next->retain();
    tap(firing() + engine::Vec2(0, 200), firing() + engine::Vec2(0, 300));
    clearField();
    for (int row = 0; row < 12; ++row) {
        put("B", row, 0); // the rows above the first empty row hold blue only
    }
    seconds(0.6f);
    ASSERT_NE(board->getShooterBubble(), nullptr);
    EXPECT_NE(board->getShooterBubble(), next);
    EXPECT_EQ(board->getShooterBubble()->getType().key, "B");
    EXPECT_EQ(next->getParent(), nullptr);
    next->release();
}

TEST_F(ShooterTest, TappingTheLauncherSwapsOnlyWhenNothingMovesAndNoSkillIsLoaded) {
    const engine::Vec2 launcher = board->launcher().getSprite()->getPosition();
    Bubbles* shooter = board->getShooterBubble();
    Bubbles* next = board->getNextBubble();

    tap(launcher, launcher);
    EXPECT_TRUE(board->launcher().getIsExchanging());
    // While the two move, a second tap changes nothing.
    tap(launcher, launcher);
    seconds(0.25f);
    EXPECT_FALSE(board->launcher().getIsExchanging());
    EXPECT_EQ(board->getShooterBubble(), next);
    EXPECT_EQ(board->getNextBubble(), shooter);
    EXPECT_FLOAT_EQ(next->getSprite()->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(shooter->getSprite()->getScale(), 0.8f);
    EXPECT_NEAR(next->getSprite()->getPositionX(), firing().x, 1e-3);

    // Within 0.2 s of arriving the shooter still settles: refused.
    tap(launcher, launcher);
    EXPECT_FALSE(board->launcher().getIsExchanging());
    seconds(0.3f);

    board->getShooterBubble()->changeToHuoQiu();
    tap(launcher, launcher);
    EXPECT_FALSE(board->launcher().getIsExchanging());
    EXPECT_EQ(board->getShooterBubble(), next);
}

TEST_F(BoardTest, ASwapRightAfterTheShooterBubblesAppearIsRefused) {
    openReadyLevel(kBandLevel);
    const engine::Vec2 launcher = board->launcher().getSprite()->getPosition();
    Bubbles* shooter = board->getShooterBubble();
    tap(launcher, launcher);
    EXPECT_FALSE(board->launcher().getIsExchanging());
    EXPECT_EQ(board->getShooterBubble(), shooter);
    seconds(0.55f);
    tap(launcher, launcher);
    EXPECT_TRUE(board->launcher().getIsExchanging());
}

} // namespace
