// The bot's aim: traced as the shot flies (folded at the walls, stopped at
// the first bubble or the ceiling), landing where the game would put it, and
// judged by what bursts and falls.

#include "BotPlanner.h"
#include "CasualAim.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using desktop::BotBoard;
using desktop::BotCell;
using desktop::BotPlanner;

constexpr float kDegrees = 3.14159265f / 180.0f;

BotBoard boardWith(std::vector<BotCell> cells, const char* shooter) {
    BotBoard board;
    board.cells = std::move(cells);
    board.shooterType = shooter;
    return board;
}

TEST(BotPlannerTest, TracesStraightAndFoldedPathsToTheirCells) {
    BotBoard empty = boardWith({}, "red");
    BotPlanner planner(empty);
    desktop::BotTrace up = planner.trace(90 * kDegrees);
    EXPECT_FALSE(up.hitsField);
    EXPECT_EQ(up.bounces, 0);
    EXPECT_EQ(up.landing, (RowCol{0, 5})) << "the ceiling above the launcher";

    // 30 degrees: the right wall, the left wall, then the ceiling near x = 400.
    desktop::BotTrace folded = planner.trace(30 * kDegrees);
    EXPECT_EQ(folded.bounces, 2);
    EXPECT_NEAR(folded.contact.x, 400.0f, 2.0f);
    EXPECT_EQ(folded.landing, (RowCol{0, 6}));

    // A bubble in the way stops the shot 50 units short of its centre.
    BotBoard blocked = boardWith({{0, 5, "blue", 0, false, false}}, "red");
    desktop::BotTrace stopped = BotPlanner(blocked).trace(90 * kDegrees);
    EXPECT_TRUE(stopped.hitsField);
    EXPECT_NEAR(stopped.contact.y, 1280.0f - 32.5f - 50.0f, 0.5f);
    EXPECT_EQ(stopped.landing.row, 1);
}

TEST(BotPlannerTest, ChoosesTheShotThatBurstsAndDrops) {
    // Two reds on the top row hold a blue below them; a red shot beside them
    // bursts three and the blue falls.
    BotBoard board = boardWith({{0, 4, "red", 0, false, false},
                                {0, 5, "red", 0, false, false},
                                {1, 4, "blue", 0, false, false},
                                {0, 8, "green", 0, false, false}},
                               "red");
    desktop::BotShot shot = BotPlanner(board).plan();
    ASSERT_TRUE(shot.valid);
    EXPECT_EQ(shot.bursts, 3);
    EXPECT_EQ(shot.drops, 1);
    EXPECT_FALSE(shot.swapFirst);
    EXPECT_GT(shot.aimPoint.y, board.firingPosition.y + 50.0f) << "above the fire threshold";
    EXPECT_LT(std::fabs(std::cos(shot.angle)), 0.97f) << "within the launcher's aim limit";

    // With a green in the launcher and the red next, the bot swaps first.
    board.shooterType = "green";
    board.nextType = "red";
    desktop::BotShot swapped = BotPlanner(board).plan();
    EXPECT_TRUE(swapped.swapFirst);
    EXPECT_EQ(swapped.bursts, 3);
}

TEST(BotPlannerTest, AWastedShotBurstsDropsAndCountsNothing) {
    // The board where the best shot bursts three and drops one; a collect
    // goal of red. Wasting, neither the red in the launcher nor a swap to
    // the red next may touch the reds.
    BotBoard board = boardWith({{0, 4, "red", 0, false, false},
                                {0, 5, "red", 0, false, false},
                                {1, 4, "blue", 0, false, false},
                                {0, 8, "green", 0, false, false}},
                               "red");
    board.goalKind = 1;
    board.goalKey = "red";
    board.goalTarget = 9;
    for (const char* next : {"", "green"}) {
        board.nextType = next;
        desktop::BotShot shot = BotPlanner(board).plan({}, BotPlanner::Intent::Waste);
        ASSERT_TRUE(shot.valid) << next;
        EXPECT_EQ(shot.bursts, 0) << next;
        EXPECT_EQ(shot.drops, 0) << next;
        EXPECT_LE(shot.goal, 0) << next;
    }
    // A harmless shot ranks above any that changes something, whatever it is worth.
    desktop::BotShot harmless;
    harmless.value = -20.0;
    desktop::BotShot bursting;
    bursting.bursts = 3;
    bursting.value = 500.0;
    desktop::BotShot counting;
    counting.goal = 1;
    counting.value = 60.0;
    EXPECT_GT(BotPlanner::wasteValue(harmless), BotPlanner::wasteValue(bursting));
    EXPECT_GT(BotPlanner::wasteValue(harmless), BotPlanner::wasteValue(counting));
}

TEST(BotPlannerTest, TheGoalWeighsOnTheChoice) {
    // Tiles goal: a group over tiles is worth more than a bigger bare one.
    BotBoard board = boardWith({{0, 0, "red", 0, false, true},
                                {0, 1, "red", 0, false, true},
                                {0, 8, "red", 0, false, false},
                                {0, 9, "red", 0, false, false},
                                {0, 10, "red", 0, false, false}},
                               "red");
    board.goalKind = 0;
    desktop::BotShot shot = BotPlanner(board).plan();
    ASSERT_TRUE(shot.valid);
    EXPECT_LE(shot.landing.col, 2) << "lands by the tiles";

    // A covered bubble does not match.
    BotBoard covered =
        boardWith({{0, 4, "red", 0, true, false}, {0, 5, "red", 0, true, false}}, "red");
    EXPECT_EQ(BotPlanner(covered).plan().bursts, 0);
}

TEST(BotPlannerTest, AShotOfAGemsColourBreaksItWithEverythingAroundIt) {
    // A red gem between two blues, straight above the launcher; the goal is gems.
    BotCell gem{0, 5, "gem", 6, false, false};
    gem.colour = 1;
    BotBoard board = boardWith({{0, 4, "blue", 0, false, false},
                                gem,
                                {0, 6, "blue", 0, false, false},
                                {0, 0, "green", 0, false, false},
                                {0, 1, "green", 0, false, false}},
                               "red");
    board.shooterColour = 1;
    board.goalKind = 2;
    desktop::BotShot shot = BotPlanner(board).plan();
    ASSERT_TRUE(shot.valid);
    EXPECT_EQ(shot.bursts, 3) << "the gem and the two blues beside it";

    // Another colour only paints the gem: nothing bursts.
    board.shooterType = "yellow";
    board.shooterColour = 3;
    EXPECT_EQ(BotPlanner(board).trace(90 * kDegrees).touched, (RowCol{0, 5}));
    EXPECT_EQ(BotPlanner(board).plan().bursts, 0);
}

TEST(BotPlannerTest, ACollectGoalKeepsTheBubblesItStillNeedsFromFalling) {
    // Two reds hold the only three greens; the goal wants three greens burst,
    // so a red burst that drops them would leave the level unwinnable.
    BotBoard board = boardWith({{0, 4, "red", 0, false, false},
                                {0, 5, "red", 0, false, false},
                                {1, 4, "green", 0, false, false},
                                {2, 4, "green", 0, false, false},
                                {2, 5, "green", 0, false, false},
                                {0, 9, "blue", 0, false, false}},
                               "red");
    board.goalKind = 1;
    board.goalKey = "green";
    board.goalTarget = 3;
    desktop::BotShot shot = BotPlanner(board).plan();
    ASSERT_TRUE(shot.valid);
    EXPECT_EQ(shot.drops, 0) << "the greens stay up";

    // Once the goal is met the same burst is fine.
    board.goalCount = 3;
    EXPECT_EQ(BotPlanner(board).plan().drops, 3);
}

TEST(BotPlannerTest, APersonSeesFewWallsAndAimsAtTheMiddleOfTheGap) {
    BotBoard board = boardWith({{0, 4, "red", 0, false, false},
                                {0, 5, "red", 0, false, false},
                                {1, 4, "blue", 0, false, false},
                                {0, 8, "green", 0, false, false}},
                               "red");
    BotPlanner planner(board);
    desktop::BotSight straight;
    straight.maxBounces = 0;
    straight.aimAtMiddle = true;
    desktop::BotShot shot = planner.plan({}, BotPlanner::Intent::Win, straight);
    ASSERT_TRUE(shot.valid);
    EXPECT_EQ(shot.bounces, 0);
    EXPECT_EQ(shot.bursts, 3) << "the same burst, straight up";
    // The middle of the gap: a step of the fan to either side lands there too,
    // where the precise bot's first best aim sits on the gap's edge.
    const float step = (180.0f - 2 * BotPlanner::kMinAimDegrees) / BotPlanner::kAimSteps * kDegrees;
    for (float side : {-step, step}) {
        desktop::BotTrace beside = planner.trace(shot.angle + side);
        EXPECT_EQ(beside.bounces, 0);
        EXPECT_EQ(beside.landing, shot.landing) << side;
    }
    desktop::BotShot precise = planner.plan();
    EXPECT_NE(planner.trace(precise.angle - step).landing, precise.landing);
}

TEST(BotPlannerTest, TheCasualHandScattersItsShotsBySeed) {
    BotBoard board = boardWith({{0, 4, "red", 0, false, false},
                                {0, 5, "red", 0, false, false},
                                {1, 4, "blue", 0, false, false},
                                {0, 8, "green", 0, false, false}},
                               "red");
    auto errors = [&](long seed, int shots) {
        desktop::CasualAim hand(seed);
        std::vector<double> out;
        for (int i = 0; i < shots; ++i) {
            desktop::CasualAim::Aimed aimed = hand.choose(board, {});
            EXPECT_TRUE(aimed.meant.valid);
            EXPECT_EQ(aimed.hit, aimed.landing == aimed.meant.landing);
            EXPECT_EQ(aimed.landing, BotPlanner(board).trace(aimed.firedAngle).landing);
            out.push_back((aimed.firedAngle - aimed.meant.angle) / kDegrees);
        }
        return out;
    };
    const std::vector<double> first = errors(7, 160);
    EXPECT_EQ(std::vector<double>(first.begin(), first.begin() + 10), errors(7, 10))
        << "the same seed, the same hand";
    EXPECT_NE(std::vector<double>(first.begin(), first.begin() + 10), errors(8, 10));
    double sum = 0.0, squares = 0.0;
    for (double e : first) {
        sum += e;
        squares += e * e;
    }
    const double mean = sum / first.size();
    const double spread = std::sqrt(squares / first.size() - mean * mean);
    EXPECT_NEAR(mean, 0.0, 0.3);
    EXPECT_NEAR(spread, desktop::CasualAim::kAimErrorDegrees, 0.3);
}

} // namespace
