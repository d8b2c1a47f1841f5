// The decisions of one game that need no board: stars and the progress bar,
// goal counting with fly-ins, the skill choice, the combo praise, the style of
// floating numbers and the lose offer.

#include "play/ComboPraise.h"
#include "play/FloatingScore.h"
#include "play/GoalCounter.h"
#include "play/LoseOffer.h"
#include "play/SkillChoice.h"
#include "play/StarProgress.h"

#include <gtest/gtest.h>

namespace {

// Each band between two thresholds is worth 33 percent, rounded down: 1500 is halfway through the
// second band, so 33 + 16 gives 49. Only reaching the last threshold jumps to 100, since 2999
// still gives 98, and scores outside the range clamp to 0 and 100.
TEST(StarProgressTest, StarsAndBarFollowTheThresholds) {
    const StarProgress stars(1000, 2000, 3000);
    struct Case {
        int score;
        int stars;
        int percent;
    };
    const Case cases[] = {
        {-50, 0, 0},   {0, 0, 0},     {500, 0, 16},  {999, 0, 32},   {1000, 1, 33},  {1500, 1, 49},
        {2000, 2, 66}, {2500, 2, 82}, {2999, 2, 98}, {3000, 3, 100}, {9000, 3, 100},
    };
    for (const Case& c : cases) {
        // The streamed score names the failing table row, because EXPECT lets the loop run on.
        EXPECT_EQ(stars.starNum(c.score), c.stars) << c.score;
        EXPECT_EQ(stars.progressPercent(c.score), c.percent) << c.score;
    }
}

// With all three thresholds equal, the second and third bands have no width. A score of 99 still
// lies in the first band (99 * 33 / 100 gives 32), and 100 passes all three at once, giving full
// bar and three stars.
TEST(StarProgressTest, EqualThresholdsDoNotDivideByZero) {
    const StarProgress stars(100, 100, 100);
    EXPECT_EQ(stars.progressPercent(99), 32);
    EXPECT_EQ(stars.progressPercent(100), 100);
    EXPECT_EQ(stars.starNum(100), 3);
}

TEST(GoalCounterTest, CollectGoalWinsWhenTheLastFlyInArrives) {
    GoalCounter goal(1, 3);
    for (int i = 0; i < 3; ++i) {
        goal.registerEvent();
        goal.flyInStarted();
    }
    // The goal counts as won as soon as the third event is registered, while the shown number
    // still waits for the three fly-ins. The win flow may start only on the arrival that brings
    // the shown count to 3.
    EXPECT_TRUE(goal.is_win);
    EXPECT_TRUE(goal.goalReached());
    EXPECT_FALSE(goal.shownReached());
    EXPECT_EQ(goal.addGainGoalNumber(1), GoalCounter::Next::Nothing);
    EXPECT_EQ(goal.addGainGoalNumber(1), GoalCounter::Next::Nothing);
    EXPECT_EQ(goal.addGainGoalNumber(1), GoalCounter::Next::StartWin);
    EXPECT_EQ(goal.gain_goalnum, 3);
    // A late arrival after the sweep started asks for nothing more.
    EXPECT_EQ(goal.addGainGoalNumber(1), GoalCounter::Next::Nothing);
}

TEST(GoalCounterTest, LostGameWaitsForFlyInsStillOnTheirWay) {
    GoalCounter goal(2, 5);
    goal.registerEvent();
    goal.flyInStarted();
    goal.registerEvent();
    goal.flyInStarted();
    EXPECT_EQ(goal.addGainGoalNumber(1), GoalCounter::Next::Nothing);
    // The last shot lands and the board rests with one fly-in in the air.
    ASSERT_TRUE(goal.flyInsPending());
    // This makes the next arrival that empties the air answer ResumeLoseFlow, although only 2 of 5
    // goals are collected. That arrival also clears the hold flag.
    goal.holdLoseFlowForFlyIns();
    EXPECT_EQ(goal.addGainGoalNumber(1), GoalCounter::Next::ResumeLoseFlow);
    EXPECT_FALSE(goal.used_gameover_but_goalarm_fly);
    EXPECT_FALSE(goal.flyInsPending());
}

TEST(GoalCounterTest, TileGoalRecountsAndALandingCoversATileAgain) {
    GoalCounter goal(0, 4);
    goal.registerEvent();
    goal.flyInStarted();
    // A recount sets the shown number to the tiles given instead of adding to it, so the event and
    // fly-in above do not make it 4.
    EXPECT_EQ(goal.recountTiles(3), GoalCounter::Next::Nothing);
    EXPECT_EQ(goal.gain_goalnum, 3);
    EXPECT_EQ(goal.popStarNumber(), GoalCounter::Next::Nothing);
    EXPECT_EQ(goal.gain_goalnum, 2);
    EXPECT_EQ(goal.sign_gain_goal, 0);
    EXPECT_EQ(goal._gain_goalnum, 0);
    // Never below zero.
    goal.popStarNumber();
    // The count goes from 2 to 1 to 0 over the first two pops, and the third leaves it at 0.
    goal.popStarNumber();
    goal.popStarNumber();
    EXPECT_EQ(goal.gain_goalnum, 0);
    EXPECT_EQ(goal.sign_gain_goal, 0);
    EXPECT_EQ(goal.recountTiles(4), GoalCounter::Next::StartWin);
}

TEST(GoalCounterTest, TileCountRunsPastTheTargetAndWinsOnce) {
    GoalCounter goal(0, 4); // a level with more tiles than its goal
    EXPECT_EQ(goal.recountTiles(2), GoalCounter::Next::Nothing);
    // The count is not capped at the target of 4, so a later pop takes 6 to 5 and the goal stays
    // met.
    EXPECT_EQ(goal.recountTiles(6), GoalCounter::Next::StartWin);
    EXPECT_EQ(goal.gain_goalnum, 6);
    goal.popStarNumber(); // a landing covers one tile again
    EXPECT_EQ(goal.gain_goalnum, 5);
    EXPECT_EQ(goal.recountTiles(7), GoalCounter::Next::Nothing) << "the win started already";
}

TEST(GoalCounterTest, OnlyTileGoalsRecountOrPop) {
    GoalCounter goal(1, 4);
    goal.addGainGoalNumber(2);
    // Four tiles would meet the target of 4 in a tile goal, but here the recount is ignored and
    // the 2 already gained stay.
    EXPECT_EQ(goal.recountTiles(4), GoalCounter::Next::Nothing);
    EXPECT_EQ(goal.popStarNumber(), GoalCounter::Next::Nothing);
    EXPECT_EQ(goal.gain_goalnum, 2);
}

TEST(SkillChoiceTest, SwitchingRefundsAndFiringSpends) {
    SkillChoice skills;
    skills.counts = {2, 1, 0};
    skills.change(true, false, false);
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(skills.counts, (std::array<int, 3>{1, 1, 0}));
    EXPECT_EQ(skills.chosen(), 0);
    // Switching first returns the unused first skill (1 back to 2) and then takes one of the
    // second (1 to 0).
    skills.change(false, true, false);
    EXPECT_EQ(skills.counts, (std::array<int, 3>{2, 0, 0}));
    EXPECT_EQ(skills.chosen(), 1);
    // Cleaning drops the choice without a refund, which is what makes the skill spent.
    skills.clean();
    EXPECT_EQ(skills.chosen(), SkillChoice::kNone);
    // A choice after the shot does not give the fired fire ball back.
    skills.change(true, false, false);
    EXPECT_EQ(skills.counts, (std::array<int, 3>{1, 0, 0}));
}

TEST(ComboPraiseTest, TextIsTheFirstWhoseThresholdHoldsTheCount) {
    ComboPraise praise;
    for (int threshold : {2, 4, 6}) {
        COMBOFONTWITHHIT text;
        text.threshold = threshold;
        praise.texts.push_back(text);
    }
    EXPECT_EQ(praise.textIndexFor(0), -1);
    // Counts below the first threshold get no text, although 2 would hold them. From there on the
    // first threshold not below the count wins, so 3 picks the text for 4, and counts past the
    // last threshold keep the last text.
    EXPECT_EQ(praise.textIndexFor(1), -1);
    EXPECT_EQ(praise.textIndexFor(2), 0);
    EXPECT_EQ(praise.textIndexFor(3), 1);
    EXPECT_EQ(praise.textIndexFor(6), 2);
    EXPECT_EQ(praise.textIndexFor(9), 2);
    EXPECT_EQ(ComboPraise::textOf(3, "x"), "3x");
}

TEST(ComboPraiseTest, EffectsStayActiveInTheirBandAndPopsNeverDo) {
    ComboPraise praise;
    auto effect = [](int threshold, bool current) {
        COMBOEFFECT record;
        record.threshold = threshold;
        record.current = current;
        return record;
    };
    praise.effects = {effect(2, false), effect(5, true), effect(4, false), effect(8, false)};
    praise.show(1);
    for (const COMBOEFFECT& e : praise.effects) {
        EXPECT_FALSE(e.active);
    }
    // Without animations nothing becomes active; the walk still stops in the band.
    praise.effects[0].animation = nullptr;
    praise.show(3);
    EXPECT_FALSE(praise.effects[2].active);
    // An active band effect left behind goes back to its add movement.
    praise.effects[0].active = true;
    praise.show(3);
    EXPECT_FALSE(praise.effects[0].active);
    EXPECT_TRUE(praise.effects[0].shown);
    praise.effects[2].active = true;
    // A combo count of zero also retires the effect that was active in its band.
    praise.show(0);
    EXPECT_FALSE(praise.effects[2].active);
    EXPECT_TRUE(praise.effects[2].shown);
}

TEST(FloatingScoreTest, StyleIsTheFirstBoundHoldingThePoints) {
    std::vector<SCOREPARAM> styles(3);
    styles[0].socre = 10;
    styles[1].socre = 50;
    styles[2].socre = 100;
    // Comparing addresses pins that the result points into the caller's vector, so it is valid
    // only while that vector lives and is not reallocated. Bounds are inclusive, points above the
    // last bound use the last style, and an empty list gives null.
    EXPECT_EQ(FloatingScore::styleFor(styles, 5), &styles[0]);
    EXPECT_EQ(FloatingScore::styleFor(styles, 10), &styles[0]);
    EXPECT_EQ(FloatingScore::styleFor(styles, 35), &styles[1]);
    EXPECT_EQ(FloatingScore::styleFor(styles, 500), &styles[2]);
    EXPECT_EQ(FloatingScore::styleFor({}, 5), nullptr);
}

TEST(LoseOfferTest, RateIsAskedOfPlayersWhoMayStillRate) {
    using D = LoseOffer::Dialog;
    EXPECT_EQ(LoseOffer::choose(false, false, 2, 0), D::Revive);
    EXPECT_EQ(LoseOffer::choose(false, false, 4, 0), D::Rate);
    // A true second flag rules out Rate, even with the third argument at 4, where the line above
    // gets it.
    EXPECT_EQ(LoseOffer::choose(false, true, 4, 0), D::Revive);
    EXPECT_EQ(LoseOffer::choose(true, true, 9, 99), D::Revive);
    EXPECT_EQ(LoseOffer::choose(true, false, 3, 99), D::Revive);
    // Running every roll from 0 to 99 makes the share exact without randomness: 90 rolls give
    // Revive. The roll matters only once the third argument is high enough, as 3 with a roll of 99
    // still gives Revive above.
    int revives = 0;
    for (int r = 0; r < 100; ++r) {
        revives += LoseOffer::choose(true, false, 5, r) == D::Revive ? 1 : 0;
    }
    EXPECT_EQ(revives, 90);
}

} // namespace
