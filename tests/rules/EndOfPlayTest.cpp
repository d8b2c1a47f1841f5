// The end of a game: the sweep of a won level, the wait for the board to come
// to rest after the last shot, bubbles that come to rest outside the pots, and
// a shot that leaves over the top.

#include "RulesFixture.h"

#include "LogCapture.h"

namespace {

using rules_testing::RulesTest;

/// Bubble bodies still in the world.
int bubbleBodies(b2World* world) {
    int count = 0;
    for (b2Body* body = world->GetBodyList(); body != nullptr; body = body->GetNext()) {
        count += Bubbles::fromBody(body) != nullptr ? 1 : 0;
    }
    return count;
}

TEST_F(RulesTest, WonLevelSweepClearsTheTopRowDropsEverythingAndHandsOverAtRest) {
    testing_support::LogCapture log;
    layField({"R B Y R B Y R B Y R B", "R . . . B", "ROCK . . . . . . . . . Y"});
    Bubbles* shooter = board->launcher().getReadyBubble();
    ASSERT_NE(shooter, nullptr);
    keep(shooter);
    rules->endOfPlay().completiong();
    EXPECT_TRUE(board->getIsPlayOver());
    EXPECT_TRUE(rules->endOfPlay().isCompleting());
    EXPECT_FLOAT_EQ(world->GetGravity().y, -25.0f);
    EXPECT_EQ(field(3), (std::vector<std::string>{". . . . . . . . . . .", ". . . . . . . . . .",
                                                  ". . . . . . . . . . ."}));
    EXPECT_TRUE(shooter->getIsWaitRemove()) << "the launcher's bubbles go";
    EXPECT_EQ(board->getShooterBubble(), nullptr);
    rules->endOfPlay().completiong(); // a second call changes nothing
    for (int frame = 0; frame < 60 * 20 && rules->endOfPlay().finishedResult().empty(); ++frame) {
        frames(1);
    }
    EXPECT_EQ(rules->endOfPlay().finishedResult(), "won");
    EXPECT_EQ(bubbleBodies(world), 0);
    EXPECT_EQ(log.count({"GameOverUpdate11", "won"}), 1);
}

TEST_F(RulesTest, SweepWaitsForAShotStillInTheAir) {
    layField({"R B Y"});
    Bubbles* flying = keep(shot("R", engine::Vec2(600, 500), 1, 0));
    rules->endOfPlay().completiong();
    EXPECT_FALSE(rules->endOfPlay().isCompleting()) << "retried once the shot is gone";
    EXPECT_TRUE(flying->getIsWaitRemove() || flying->getIsRemoveBack());
    EXPECT_NE(board->getBubble(0, 0), nullptr);
    seconds(0.6f);
    EXPECT_TRUE(rules->endOfPlay().isCompleting());
    EXPECT_EQ(board->getBubble(0, 0), nullptr);
}

TEST_F(RulesTest, LastShotHandsOverOnlyOnceTheBoardIsAtRest) {
    testing_support::LogCapture log;
    layField({"R B Y"});
    const engine::Node* centrePot = board->getChildByTag(50001);
    ASSERT_NE(centrePot, nullptr);
    Bubbles* falling = keep(dropAt("R", engine::Vec2(centrePot->getPositionX(), 900)));
    falling->setIsMoving(true);
    rules->endOfPlay().checkGameOver();
    bool handedOverWhileFalling = false;
    for (int frame = 0; frame < 60 * 10 && rules->endOfPlay().finishedResult().empty(); ++frame) {
        frames(1);
        handedOverWhileFalling =
            handedOverWhileFalling ||
            (!rules->endOfPlay().finishedResult().empty() && falling->GetBody() != nullptr);
    }
    EXPECT_FALSE(handedOverWhileFalling);
    EXPECT_EQ(falling->GetBody(), nullptr) << "swallowed first";
    EXPECT_EQ(rules->endOfPlay().finishedResult(), "lost");
    EXPECT_EQ(log.count({"GameOverUpdate11", "lost"}), 1);
}

TEST_F(RulesTest, BubbleAtRestOutsideThePotsLeavesPlaySoTheWaitEnds) {
    struct Case {
        const char* name;
        b2Vec2 ledgeVelocity; ///< m/s; a crawl too fast for Box2D to put the bubble to sleep
        float stillThere;     ///< seconds after the drop
        float goneBy;
        const char* logged;
    };
    const Case cases[] = {
        {"asleep on a ledge", {0.0f, 0.0f}, 0.3f, 2.5f, "came to rest"},
        {"crawling on a slowly rising ledge", {0.0f, 0.02f}, 2.0f, 5.5f, "came to rest"},
        {"carried along for ever", {0.3f, 0.0f}, 8.0f, 12.5f, "kept moving"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::LogCapture log;
        // A ledge between the pots and the field, as a rim's top or the floor between pots.
        b2BodyDef def;
        def.type = c.ledgeVelocity.LengthSquared() > 0 ? b2_kinematicBody : b2_staticBody;
        def.position.Set(360.0f / 32.0f, 700.0f / 32.0f);
        def.linearVelocity = c.ledgeVelocity;
        b2Body* ledge = world->CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(6.0f, 0.2f);
        ledge->CreateFixture(&box, 0.0f);
        Bubbles* stuck = keep(dropAt("R", engine::Vec2(360, 760)));
        stuck->setIsMoving(true);
        rules->endOfPlay().checkGameOver();
        seconds(c.stillThere);
        EXPECT_NE(stuck->GetBody(), nullptr) << "still settling";
        EXPECT_TRUE(rules->endOfPlay().finishedResult().empty());
        seconds(c.goneBy - c.stillThere);
        EXPECT_EQ(stuck->GetBody(), nullptr);
        EXPECT_EQ(log.count({c.logged, "without score"}), 1);
        seconds(0.6f);
        EXPECT_EQ(rules->endOfPlay().finishedResult(), "lost");
        world->DestroyBody(ledge);
    }
}

TEST_F(RulesTest, ShotLeavingOverTheTopIsRemovedOnceATenthOfASecondLater) {
    layField({"Y"});
    const float top = board->getWindowHeight();
    Bubbles* away = keep(shot("R", engine::Vec2(500, top + 60)));
    frames(3);
    EXPECT_NE(away->getParent(), nullptr);
    frames(6); // 0.15 s since it passed the top, while it still climbs every frame
    EXPECT_EQ(away->getParent(), nullptr);
    EXPECT_EQ(away->GetBody(), nullptr);
}

} // namespace
