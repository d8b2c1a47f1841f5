// The rules with the play layer of a real game scene: what the pots, a shot
// landing on a tile and the thrown shots of a won level do to the play state.

#include "RulesFixture.h"

#include "LogCapture.h"

namespace {

using rules_testing::RulesTest;

class GameSceneTest : public RulesTest {
protected:
    GameSceneTest() { withGameScene = true; }
};

class TileGoalGameTest : public RulesTest {
protected:
    TileGoalGameTest() {
        withGameScene = true;
        level = 2;
    }
};

TEST_F(GameSceneTest, EachPotAddsItsPointsToTheScore) {
    struct Case {
        int opening;
        int points;
    };
    const Case cases[] = {{50001, 1000}, {50002, 200}, {50003, 500}, {50004, 500}, {50005, 200}};
    for (const Case& c : cases) {
        const int before = play()->getScore();
        pots->playTubeBall(c.opening);
        EXPECT_EQ(play()->getScore() - before, c.points) << c.opening;
    }
}

TEST_F(GameSceneTest, WonLevelThrowsEveryShotLeftATenthOfASecondApart) {
    testing_support::LogCapture log;
    const int shots = play()->getLaveBubbleNum();
    ASSERT_EQ(shots, 7);
    rules->endOfPlay().completiong();
    // The first throw comes 0.3 s after the sweep: 0.2 s to start, then every 0.1 s.
    frames(15); // 0.25 s
    EXPECT_EQ(play()->getLaveBubbleNum(), shots);
    for (int thrown = 1; thrown <= shots; ++thrown) {
        frames(6); // 0.1 s
        EXPECT_EQ(play()->getLaveBubbleNum(), shots - thrown) << thrown;
    }
    for (int frame = 0; frame < 60 * 20 && rules->endOfPlay().finishedResult().empty(); ++frame) {
        frames(1);
    }
    EXPECT_FALSE(rules->endOfPlay().finishedResult().empty());
    int swallowed = 0;
    for (int position = 0; position < BasePot::kPotCount; ++position) {
        swallowed += pots->swallowedAt(position);
    }
    EXPECT_GT(swallowed, 0);
    // The small fixture pots leave gaps to the floor: what falls there is taken out.
    for (b2Body* body = world->GetBodyList(); body != nullptr; body = body->GetNext()) {
        EXPECT_EQ(Bubbles::fromBody(body), nullptr) << "every thrown shot has ended";
    }
}

TEST_F(TileGoalGameTest, ShotLandingOnATileCoversItAgain) {
    layField({"B B B B R R B B B B B", ". . . . . R"});
    ASSERT_NE(board->getDownBubble(1, 5), nullptr);
    // A red group bursts off the tile at (1, 5): one tile goal event.
    rules->execClearBubble(rules->fixationNewBubble(typeOf("R"), RowCol{1, 4}));
    EXPECT_EQ(play()->getGoalEvents(), 1);
    frames(30);
    // A shot that lands on the tile takes the event back.
    shotInto("Y", board->getBubble(0, 6), -20);
    frames(2);
    ASSERT_NE(board->getBubble(1, 5), nullptr);
    EXPECT_EQ(board->getBubble(1, 5)->getType().key, "Y");
    EXPECT_EQ(play()->getGoalEvents(), 0);
}

} // namespace
