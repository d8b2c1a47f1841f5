// The play layer on a real board: its display, goal counting per goal kind,
// scoring with the combo multiplier, skills, the end of a game with its
// dialogs and saved results, leaving the game, and the sound cue of every
// event.

#include "PlayTestSupport.h"

#include "play/FloatingScore.h"

#include "menus/BubbleGuidence.h"
#include "menus/BubblePraise.h"
#include "menus/BubbleStopGame.h"
#include "menus/BubbleVictory.h"
#include "menus/PapawRebirth.h"
#include "menus/PropertyLayer.h"

#include "anim/Armature.h"
#include "anim/Bone.h"
#include "render/LabelAtlas.h"
#include "ui/AtlasLabel.h"
#include "ui/LoadingBar.h"
#include "ui/TextLabel.h"
#include "ui/WidgetContainer.h"
#include "ui/WidgetLookup.h"

#include <algorithm>

namespace {

using playtest::PlayTest;

// Drives a started level by calling the play layer's own entry points, such as sureRemoveBubble,
// reduceBubble and gameOver, in place of aimed shots. Results are read from the layer, its widgets
// and child dialogs, the saved records and the recorded sounds. Goal events, fly-ins and the shown
// goal count are separate steps, and many tests stop between them to check what each one may
// decide. Anything animated needs frames to pass, and repeated sounds need the clock moved past
// the sound control's guard. The helpers look at the game layer now running, so a level must be
// started first.
template <typename T> T* widget(const std::string& name) {
    return engine::findWidget<T>(playtest::runningGameLayer(), name);
}

// Looks only at direct children and compares the exact class name, so a dialog placed on the scene
// and not on the layer has to be counted with the scene as parent.
int countChildren(engine::Node* parent, const char* className) {
    const auto& children = parent->getChildren();
    return static_cast<int>(
        std::count_if(children.begin(), children.end(), [&](engine::Node* child) {
            return std::string(child->getClassName()) == className;
        }));
}

/// The floating score numbers on the layer, by text.
std::vector<std::string> floatingNumbers() {
    std::vector<std::string> texts;
    // The z order alone is not enough to tell a score number, so the type is checked as well. The
    // newest award is expected last, which is what callers use back() for.
    for (engine::Node* child : playtest::runningGameLayer()->getChildren()) {
        if (child->getZOrder() == BubPrepareLayer::kFloatingZ) {
            if (auto* label = dynamic_cast<engine::LabelAtlas*>(child)) {
                texts.push_back(label->getString());
            }
        }
    }
    return texts;
}

// Calls the widget's touch handlers directly, without the director's queue or a search for the
// widget under the point. The press therefore takes effect at once, and nothing lying above the
// button can keep it away.
void press(engine::Widget* button) {
    ASSERT_NE(button, nullptr);
    const engine::Vec2 centre = button->convertToWorldSpace(button->getAnchorPointInPoints());
    button->touchBegan(centre);
    button->touchEnded(centre);
}

// Tells the loading screen, the menu and the game apart by the first child of the running scene.
// An empty string means there is no scene or that it has no children.
std::string runningRootClass() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene && !scene->getChildren().empty() ? scene->getChildren().front()->getClassName()
                                                  : "";
}

class PlayLayerTest : public PlayTest {};

TEST_F(PlayLayerTest, DisplayShowsThePlayStateAndOnlyButtonsTakeTouches) {
    // Set before the level starts, because the game takes the gift shots over as it begins.
    GlobalData::sharedGlobalData()->setGiftBubbleNum(2);
    startLevel(1);
    BubPrepareLayer* game = layer();
    EXPECT_EQ(game->getLaveBubbleNum(), 27); // 25 of the level and 2 gift shots
    EXPECT_EQ(widget<engine::AtlasLabel>("AtlasLabel_num")->getStringValue(), "0:3");
    EXPECT_EQ(widget<engine::TextLabel>("main_level_l")->getStringValue(), "LV.1");
    EXPECT_EQ(widget<engine::AtlasLabel>("main_score")->getStringValue(), "0");
    EXPECT_EQ(widget<engine::AtlasLabel>("add5_cornnumber")->getStringValue(), "30");
    // Skill stock of the first run: bomb 2, fire ball 1, rainbow 0.
    EXPECT_EQ(widget<engine::AtlasLabel>("main_skill1_num")->getStringValue(), "2");
    // The stock badge and the other button replace each other: with stock left the number shows
    // and the _bt widget is hidden, and at zero it is the reverse, as for the rainbow.
    EXPECT_TRUE(widget<engine::Widget>("main_skill2num_pic")->isVisible());
    EXPECT_FALSE(widget<engine::Widget>("main_skill3num_pic")->isVisible());
    EXPECT_FALSE(widget<engine::Widget>("main_skill1_bt")->isVisible());
    EXPECT_TRUE(widget<engine::Widget>("main_skill3_bt")->isVisible());
    for (const char* star : {"main_star1_2", "main_star2_2", "main_star3_2"}) {
        EXPECT_FALSE(widget<engine::Widget>(star)->isVisible()) << star;
    }

    // The container is reached from a known widget inside it, two levels up. Asking it which
    // widget lies at a point shows which places would take a touch away from aiming.
    auto* display = dynamic_cast<engine::WidgetContainer*>(
        widget<engine::Widget>("main_goal")->getParent()->getParent());
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->widgetAt(engine::Vec2(300, 1200)), nullptr); // the top panel itself
    EXPECT_EQ(display->widgetAt(engine::Vec2(360, 640)), nullptr);  // the field
    EXPECT_EQ(display->widgetAt(engine::Vec2(670, 1170)), widget<engine::Widget>("main_pause_bt"));
    EXPECT_GT(game->getUpPannelSize().height, 100.0f);
}

TEST_F(PlayLayerTest, GiftShotsGoToTheGameTheyWereDrawnForOnly) {
    GlobalData::sharedGlobalData()->setGiftBubbleNum(2);
    startLevel(1);
    EXPECT_EQ(layer()->getLaveBubbleNum(), 27);
    EXPECT_EQ(GlobalData::sharedGlobalData()->getGiftBubbleNum(), 0) << "spent by this game";
    // The gift count was cleared by the first start, so a replay gets the level's own 25 shots and
    // no gift.
    startLevel(1); // a replay
    EXPECT_EQ(layer()->getLaveBubbleNum(), 25);
    startLevel(2);
    EXPECT_EQ(layer()->getLaveBubbleNum(), LevelCSVData::getInstance()->ballNumber);
}

TEST_F(PlayLayerTest, StarsStartOneAFrameForStarsOneAndTwoAndTheBarFollows) {
    startLevel(1);
    BubPrepareLayer* game = layer();
    takeEffects();
    // 1500 points are past the first star but short of the second, so one star and one sound
    // start. The next 2000 take the score past both remaining limits at once.
    game->addBigScore(1500, engine::Vec2(360, 300));
    runFrames(1);
    EXPECT_EQ(widget<engine::LoadingBar>("main_progress_bar")->getPercent(), 49);
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"voice/starbegin.ogg"});
    // Without this step the guard could still be holding back the star sound because of the first
    // star, and the check below would find none.
    now += 100;
    EXPECT_EQ(game->getStarsShown(), 1);
    game->addBigScore(2000, engine::Vec2(360, 300)); // 3500: past star 3
    runFrames(1);
    EXPECT_EQ(game->getStarsShown(), 3) << "stars 3 and 2 start in the same frame";
    EXPECT_EQ(widget<engine::LoadingBar>("main_progress_bar")->getPercent(), 100);
    EXPECT_EQ(game->getStarNum(), 3);
    // Two stars start in one frame; the sound control lets one start of a file through per 69 ms.
    const auto effects = takeEffects();
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "voice/starbegin.ogg"), 1);
    EXPECT_TRUE(game->haveArmPlay()) << "stars are still flying";
    // Long enough for the flights to end. Only then may haveArmPlay be false and the sound of a
    // star lighting up have been played.
    runSeconds(4.0f);
    EXPECT_FALSE(game->haveArmPlay());
    EXPECT_NE(std::find(audio->playedEffects().begin(), audio->playedEffects().end(),
                        "voice/star_lighten.ogg"),
              audio->playedEffects().end());
}

// Burst points are multiplied by the combo, but a combo of 0 still pays them once: 300 at combo 3
// gives 900, and 5 at combo 0 gives 5. Points added through addBigScore ignore the combo, so 1000
// at combo 3 stays 1000. The seven steps add up to 2160.
TEST_F(PlayLayerTest, BurstPointsFollowTheComboAcrossShotsPotsAndFurBallsDoNot) {
    startLevel(1);
    BubPrepareLayer* game = layer();
    struct Step {
        int combo;
        int points;
        bool big;
        int award;
    };
    const Step steps[] = {
        {1, 5, false, 5},     {2, 5, false, 10},     {2, 20, false, 40},  {0, 5, false, 5},
        {3, 300, false, 900}, {3, 1000, true, 1000}, {3, 200, true, 200},
    };
    int expected = 0;
    for (const Step& step : steps) {
        game->gameComb(step.combo);
        if (step.big) {
            game->addBigScore(step.points, engine::Vec2(360, 200));
        } else {
            game->addScore(step.points, engine::Vec2(360, 700), nullptr);
        }
        expected += step.award;
        EXPECT_EQ(game->getScore(), expected) << step.combo << " x " << step.points;
        // The stored multiplier is the raw count, 0 included. The floor of one belongs to the
        // award and not to this value.
        EXPECT_EQ(game->getScoreMultiplier(), step.combo);
        EXPECT_EQ(floatingNumbers().back(), std::to_string(step.award));
    }
    // The score itself is right as soon as points are added, while the label is read only after a
    // frame has run.
    runFrames(1);
    EXPECT_EQ(widget<engine::AtlasLabel>("main_score")->getStringValue(), std::to_string(expected));
    runSeconds(2.0f);
    EXPECT_TRUE(floatingNumbers().empty()) << "the numbers remove themselves";
}

TEST_F(PlayLayerTest, AwardsOfOnePotInQuickSuccessionStackAboveOneAnother) {
    startLevel(1);
    BubPrepareLayer* game = layer();
    // Gives the heights in the order the awards were made, which the comparisons by index below
    // rely on.
    auto floatingHeights = [game] {
        std::vector<float> heights;
        for (engine::Node* child : game->getChildren()) {
            if (child->getZOrder() == BubPrepareLayer::kFloatingZ &&
                dynamic_cast<engine::LabelAtlas*>(child)) {
                heights.push_back(child->getPositionY());
            }
        }
        return heights;
    };
    const engine::Vec2 pot(360, 200);
    // The pot is given in the board's coordinates, so it is converted before being compared with
    // the place of the numbers.
    const float potY = game->getBoard()->convertToWorldSpace(pot).y;
    for (int i = 0; i < 3; ++i) {
        game->addBigScore(200, pot);
        // Three frames are far too few for a number to fade, so each later award finds the earlier
        // ones still showing and has to move up.
        runFrames(3);
    }
    game->addBigScore(500, engine::Vec2(520, 200)); // another pot starts at its own place
    const std::vector<float> heights = floatingHeights();
    ASSERT_EQ(heights.size(), 4u);
    // The expected distance comes from the same style that draws a 200-point award, so a change of
    // that configuration does not break the test. The comparisons allow one unit less.
    const float step = FloatingScore::stackStep(
        *FloatingScore::styleFor(UiConfig::getInstance()->bigscoreparam, 200));
    EXPECT_GE(heights[1] - heights[0], step - 1.0f);
    EXPECT_GE(heights[2] - heights[1], step - 1.0f);
    EXPECT_FLOAT_EQ(heights[3], potY);
    runSeconds(3.0f); // all gone: the next award starts at the pot again
    game->addBigScore(200, pot);
    EXPECT_EQ(floatingHeights(), std::vector<float>{potY});
}

TEST_F(PlayLayerTest, ComboOfFivePlaysItsCueOnce) {
    startLevel(1);
    takeEffects();
    // Runs past five and then into a miss: the cue belongs to reaching exactly 5, so 6 must not
    // repeat it.
    for (int combo : {4, 5, 6, 0}) {
        layer()->gameComb(combo);
    }
    const auto effects = takeEffects();
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "voice/5combo.ogg"), 1);
}

/// The armatures the layer made for the combo praise, by name, in the order added.
std::vector<engine::Armature*> armaturesNamed(const std::string& name) {
    std::vector<engine::Armature*> found;
    for (engine::Node* child : playtest::runningGameLayer()->getChildren()) {
        auto* arm = dynamic_cast<engine::Armature*>(child);
        if (arm && arm->getArmatureName() == name) {
            found.push_back(arm);
        }
    }
    return found;
}

// Covers both kinds of praise. One text is chosen by count: 3 is past the first threshold and
// plays the second text, and 9, past all of them, plays the last. The glow runs at 4 and goes back
// to its add movement when the count leaves that band, upwards to 5 or down to 0.
TEST_F(PlayLayerTest, ComboPraisePlaysTheTextOfTheCountAndTheEffectsOfItsBand) {
    startLevel(1);
    BubPrepareLayer* game = layer();
    const auto texts = armaturesNamed("zb_comboText");   // thresholds 2, 4, 6
    const auto glow = armaturesNamed("zb_comboFX_glow"); // banded from 4
    const auto pop = armaturesNamed("zb_comboFX_pop");   // pops at exactly 5
    ASSERT_EQ(texts.size(), 3u);
    ASSERT_EQ(glow.size(), 1u);
    ASSERT_EQ(pop.size(), 1u);
    EXPECT_EQ(glow[0]->getAnimation()->getCurrentMovementID(), "zb_comboFX_glow_add");

    game->gameComb(3);
    EXPECT_EQ(texts[1]->getAnimation()->getCurrentMovementID(), "zb_comboText_great");
    // The count is drawn by a label hung on the text armature's "num" bone. Its string is the
    // count followed by a semicolon, so 3 becomes "3;".
    auto* number = dynamic_cast<engine::LabelAtlas*>(texts[1]->getBone("num")->getDisplay(0));
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getString(), "3;");
    EXPECT_EQ(glow[0]->getAnimation()->getCurrentMovementID(), "zb_comboFX_glow_add");

    game->gameComb(4);
    EXPECT_EQ(glow[0]->getAnimation()->getCurrentMovementID(), "zb_comboFX_glow_run");
    game->gameComb(5);
    EXPECT_EQ(pop[0]->getAnimation()->getCurrentMovementID(), "zb_comboFX_pop_run");
    EXPECT_EQ(pop[0]->getZOrder(), 50000) << "the pop plays over everything";
    EXPECT_EQ(glow[0]->getAnimation()->getCurrentMovementID(), "zb_comboFX_glow_add")
        << "past its band the glow goes back";
    game->gameComb(9);
    EXPECT_EQ(texts[2]->getAnimation()->getCurrentMovementID(), "zb_comboText_super");
    EXPECT_EQ(
        dynamic_cast<engine::LabelAtlas*>(texts[2]->getBone("num")->getDisplay(0))->getString(),
        "9;");

    // Brings the glow back to its running movement first; after 9 it is already at rest, and a
    // miss would change nothing that could be seen.
    game->gameComb(4);
    EXPECT_EQ(glow[0]->getAnimation()->getCurrentMovementID(), "zb_comboFX_glow_run");
    game->gameComb(0); // a miss: the band effect goes back to its add movement
    EXPECT_EQ(glow[0]->getAnimation()->getCurrentMovementID(), "zb_comboFX_glow_add");
    EXPECT_EQ(game->getScoreMultiplier(), 0);
}

// A collect goal is counted twice. sureRemoveBubble records the event at once and settles whether
// the goal is met, while showRemoveBubble sends a bubble flying to the panel and the shown count
// rises when it arrives. The won-level sweep waits for that last arrival.
TEST_F(PlayLayerTest, CollectGoalCountsEventsAndFlyInsAndWinsOnTheLastArrival) {
    startLevel(1);
    BubPrepareLayer* game = layer();
    game->sureRemoveBubble(cell(0, 3)); // yellow: not the goal
    game->sureRemoveBubble(cell(1, 0)); // blue
    EXPECT_EQ(game->getGoalEvents(), 0);
    for (int col = 0; col < 3; ++col) {
        game->sureRemoveBubble(cell(0, col));
        game->showRemoveBubble(cell(0, col));
    }
    EXPECT_EQ(game->getGoalEvents(), 3);
    EXPECT_EQ(game->getFlyInsStarted(), 3);
    EXPECT_TRUE(game->isGameWin());
    EXPECT_EQ(game->getGainGoalNumber(), 0) << "the shown count waits for the arrivals";
    EXPECT_FALSE(board()->getIsPlayOver());
    // Time for the three fly-ins to land. Before this the game counts as won, yet the board is
    // still in play.
    runSeconds(3.0f);
    EXPECT_EQ(game->getGainGoalNumber(), 3);
    EXPECT_EQ(widget<engine::AtlasLabel>("AtlasLabel_num")->getStringValue(), "3:3");
    EXPECT_TRUE(board()->getIsPlayOver()) << "the won-level sweep started";
    EXPECT_TRUE(game->isGameEnding());
    const auto effects = audio->playedEffects();
    EXPECT_NE(std::find(effects.begin(), effects.end(), "voice/collect.ogg"), effects.end());
}

// For a tile goal the shown count comes from the board itself: checkGameCollect counts tiles with
// no bubble on them. popStarNumber takes one back from both the shown count and the events, as
// when a bubble lands on a bare tile.
TEST_F(PlayLayerTest, TileGoalCountsUncoveredTilesAndALandingCoversOneAgain) {
    startLevel(2);
    BubPrepareLayer* game = layer();
    EXPECT_EQ(game->getLevelType(), 0);
    game->sureRemoveBubble(cell(0, 5)); // no tile under it
    EXPECT_EQ(game->getGoalEvents(), 0);
    game->sureRemoveBubble(cell(0, 0));
    game->sureRemoveBubble(cell(0, 1));
    EXPECT_EQ(game->getGoalEvents(), 2);
    // Recording the event does not empty the cell here, so the test clears both cells itself
    // before having the tiles counted.
    board()->setBubble(0, 0, nullptr);
    board()->setBubble(0, 1, nullptr);
    game->checkGameCollect();
    EXPECT_EQ(game->getGainGoalNumber(), 2);
    game->popStarNumber();
    EXPECT_EQ(game->getGainGoalNumber(), 1);
    EXPECT_EQ(game->getGoalEvents(), 1);
    // Three more steps down from 1 would reach -2 without the lower limit.
    for (int i = 0; i < 3; ++i) {
        game->popStarNumber();
    }
    EXPECT_EQ(game->getGainGoalNumber(), 0) << "never below zero";
}

TEST_F(PlayLayerTest, TilesUncoveredByFallingBubblesWinTheLevel) {
    startLevel(2);
    BubPrepareLayer* game = layer();
    // Reaching the goal is not enough for a win; the score must also reach the first star, as the
    // test of a goal met below it shows.
    game->addBigScore(150, engine::Vec2(360, 200));
    // The bubbles over the four tiles fall away: no burst, no goal event.
    for (int col = 0; col < 4; ++col) {
        // Emptying the cells directly skips sureRemoveBubble, so the events stay at 0 and the win
        // has to come from the uncovered tiles alone.
        board()->setBubble(0, col, nullptr);
    }
    game->checkGameCollect();
    EXPECT_EQ(game->getGainGoalNumber(), 4);
    EXPECT_EQ(game->getGoalEvents(), 0);
    EXPECT_TRUE(board()->getIsPlayOver()) << "the won-level sweep started";
    game->reduceBubble(game->getLaveBubbleNum()); // the sweep throws the shots left
    game->gameOver();
    EXPECT_TRUE(GlobalData::sharedGlobalData()->getGameWin());
    EXPECT_TRUE(game->isResultShown());
    EXPECT_FALSE(game->isReviveOffered());
}

TEST_F(PlayLayerTest, GemGoalCountsGemsAndTheirFlyInPlaysItsCue) {
    startLevel(3);
    BubPrepareLayer* game = layer();
    takeEffects();
    // A common bubble goes through both calls first, to show that neither the event nor the fly-in
    // is started for anything but a gem.
    game->sureRemoveBubble(cell(0, 0));
    game->showRemoveBubble(cell(0, 0));
    EXPECT_EQ(game->getGoalEvents(), 0);
    EXPECT_EQ(game->getFlyInsStarted(), 0);
    game->sureRemoveBubble(cell(0, 9));
    game->showRemoveBubble(cell(0, 9));
    EXPECT_EQ(game->getGoalEvents(), 1);
    EXPECT_EQ(game->getFlyInsStarted(), 1);
    const auto effects = takeEffects();
    EXPECT_NE(std::find(effects.begin(), effects.end(), "voice/catsave.ogg"), effects.end());
    runSeconds(3.0f);
    EXPECT_EQ(game->getGainGoalNumber(), 1);
}

TEST_F(PlayLayerTest, GoalReachedWhileFlyInsStillFlyWhenTheLastShotLandsIsAWin) {
    startLevel(1);
    BubPrepareLayer* game = layer();
    game->addBigScore(2500, engine::Vec2(360, 200));
    for (int col = 0; col < 3; ++col) {
        game->sureRemoveBubble(cell(0, col));
        game->showRemoveBubble(cell(0, col));
    }
    // All shots are gone while the panel still shows fewer than three. The events already meet the
    // goal, so this must not turn into a loss.
    game->reduceBubble(game->getLaveBubbleNum());
    game->gameOver();
    // Every fly-in had started: the sweep runs first and asks again at rest.
    EXPECT_TRUE(board()->getIsPlayOver());
    EXPECT_EQ(game->getChildByTag(BubbleVictory::kDialogTag), nullptr);
    // Stands for the second request once the sweep is over. The first call only started the sweep
    // and this one opens the result; 2500 points are worth two stars.
    game->gameOver();
    EXPECT_NE(dynamic_cast<BubbleVictory*>(game->getChildByTag(BubbleVictory::kDialogTag)),
              nullptr);
    EXPECT_TRUE(GlobalData::sharedGlobalData()->getGameWin());
    EXPECT_EQ(UserData::sharedUserData()->GetLevelStarNum(1), 2);
}

// Two of three goal bubbles are a loss however the fly-ins end. Each arrival checks the game
// again, and the offer already open must keep that check from adding a second dialog or a result.
TEST_F(PlayLayerTest, LostWithFlyInsOnTheirWayOffersExtraShotsOnce) {
    startLevel(1);
    BubPrepareLayer* game = layer();
    for (int col = 0; col < 2; ++col) {
        game->sureRemoveBubble(cell(0, col));
        game->showRemoveBubble(cell(0, col));
    }
    game->reduceBubble(game->getLaveBubbleNum());
    game->gameOver();
    EXPECT_NE(dynamic_cast<PapawRebirth*>(game->getChildByTag(PapawRebirth::kDialogTag)), nullptr);
    runSeconds(3.0f); // the fly-ins arrive and run the lose flow again
    EXPECT_EQ(game->getGainGoalNumber(), 2);
    EXPECT_EQ(countChildren(game, "PapawRebirth"), 1);
    EXPECT_EQ(game->getChildByTag(BubbleVictory::kDialogTag), nullptr);
}

TEST_F(PlayLayerTest, AFlyInArrivingAfterTheReviveWasDeclinedOpensNoSecondResult) {
    startLevel(1);
    BubPrepareLayer* game = layer();
    game->sureRemoveBubble(cell(0, 0));
    game->showRemoveBubble(cell(0, 0));
    game->reduceBubble(game->getLaveBubbleNum());
    game->gameOver();
    ASSERT_NE(game->getChildByTag(PapawRebirth::kDialogTag), nullptr);
    // Declined: the revive dialog puts the lost result on the running scene and goes.
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    // Copies what the declined offer does, with the result placed on the scene and not on the game
    // layer. A check limited to the layer's own children would miss it when the fly-in lands.
    running->addChild(BubbleVictory::create(), 34, BubbleVictory::kDialogTag);
    game->removeChildByTag(PapawRebirth::kDialogTag);
    runSeconds(3.0f); // the fly-in arrives
    EXPECT_EQ(game->getGainGoalNumber(), 1);
    // Both parents are counted together, so one result passes wherever it hangs and two fail.
    EXPECT_EQ(countChildren(game, "BubbleVictory") + countChildren(running, "BubbleVictory"), 1);
}

// Choosing a skill takes one from the stock at once, and the shot remembers which skill it
// carries. Choosing another returns the first, firing makes the cost final, and a choice with no
// stock opens the shop. The bomb goes 2, 1, 2 and the fire ball 1, 0, 0.
TEST_F(PlayLayerTest, SkillsTurnTheShotSpendOnFiringRefundOnSwitchAndOpenTheShopWhenEmpty) {
    startLevel(1);
    BubPrepareLayer* game = layer();
    ASSERT_NE(board()->getShooterBubble(), nullptr);
    GlobalData* globals = GlobalData::sharedGlobalData();
    engine::Widget* bomb = widget<engine::Widget>("main_skill1_pic");
    engine::Widget* fire = widget<engine::Widget>("main_skill2_pic");
    engine::Widget* rainbow = widget<engine::Widget>("main_skill3_pic");
    takeEffects();

    press(bomb);
    EXPECT_EQ(globals->GetXXSkillNum(0), 1);
    EXPECT_TRUE(board()->getShooterBubble()->getIsZhaDan());
    EXPECT_EQ(game->getSkillInUse(), 0);
    // Each press should be heard separately. Without moving the clock, a press could fall within
    // the guard of the last one and the total would not reach three.
    now += 100;  // past the sound control's repeat guard
    press(bomb); // again: only the sound
    EXPECT_EQ(globals->GetXXSkillNum(0), 1);
    now += 100;
    press(fire);
    EXPECT_EQ(globals->GetXXSkillNum(0), 2) << "the bomb is given back";
    EXPECT_EQ(globals->GetXXSkillNum(1), 0);
    EXPECT_TRUE(board()->getShooterBubble()->getIsHuoQiu());
    const auto effects = takeEffects();
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "voice/selectprop.ogg"), 3);

    // Using up the shot clears the skill in use without a refund, which is what separates firing
    // from switching or leaving.
    game->reduceBubble(1); // fired
    EXPECT_EQ(game->getSkillInUse(), -1);
    EXPECT_EQ(globals->GetXXSkillNum(1), 0) << "the fire ball stays spent";
    runFrames(1);
    EXPECT_TRUE(widget<engine::Widget>("main_skill2_bt")->isVisible());

    press(rainbow); // stock 0
    EXPECT_EQ(countChildren(game, "PropertyLayer"), 1);
    // The shop opens on the skill that ran out: 2 is the rainbow's slot.
    EXPECT_EQ(globals->getBuySkillType(), 2);
    // The next shooter bubble may not be in place yet after the shot, so its absence is accepted
    // here.
    EXPECT_FALSE(board()->getShooterBubble() && board()->getShooterBubble()->getIsCaiQiu());
}

// The bomb stock must go from 2 to 1 and back to 2 for each way of leaving. The assertion at the
// start of a later round also depends on the refund of the round before, as the saved data carries
// over between them.
TEST_F(PlayLayerTest, AChosenSkillLeftUnfiredIsGivenBackHoweverTheLevelIsLeft) {
    // Replay, the level map (pause or result), and the program ending.
    for (const char* leave : {"pause_replay_msg", "pause_menu_msg", "result_menu_msg", "end"}) {
        startLevel(1);
        press(widget<engine::Widget>("main_skill1_pic"));
        ASSERT_EQ(GlobalData::sharedGlobalData()->GetXXSkillNum(0), 1) << leave;
        if (std::string(leave) == "end") {
            // Tearing down the director takes the running game with it, and the refund has to
            // happen on that path too. It comes last in the list, and the player's data is still
            // alive to be read afterwards.
            engine::Director::destroyInstance();
        } else {
            engine::NotificationCenter::getInstance()->postNotification(leave);
            runFrames(1);
            EXPECT_EQ(runningRootClass(), "BubbleActing") << leave;
        }
        EXPECT_EQ(GlobalData::sharedGlobalData()->GetXXSkillNum(0), 2) << leave;
        EXPECT_EQ(UserData::sharedUserData()->GetXXSkillNum(0), 2) << leave << ": in the record";
    }
}

TEST_F(PlayLayerTest, RainbowTurnsTheShotAndCostsOne) {
    // A first run has no rainbow in stock, so one is given before the level starts; with none, the
    // press would open the shop.
    GlobalData::sharedGlobalData()->SetXXSkillNum(2, 1);
    startLevel(1);
    press(widget<engine::Widget>("main_skill3_pic"));
    EXPECT_TRUE(board()->getShooterBubble()->getIsCaiQiu());
    EXPECT_EQ(GlobalData::sharedGlobalData()->GetXXSkillNum(2), 0);
    EXPECT_EQ(UserData::sharedUserData()->GetXXSkillNum(2), 0)
        << "the stock is spent in the record";
    EXPECT_EQ(countChildren(layer(), "PropertyLayer"), 0);
}

TEST_F(PlayLayerTest, SkillButtonsDoNothingAfterTheLastShot) {
    startLevel(1);
    BubPrepareLayer* game = layer();
    game->reduceBubble(game->getLaveBubbleNum());
    // The bomb stock is still 2, so the missing shot is the only thing that can stop the press
    // from spending one.
    press(widget<engine::Widget>("main_skill1_pic"));
    EXPECT_EQ(GlobalData::sharedGlobalData()->GetXXSkillNum(0), 2);
    EXPECT_EQ(game->getSkillInUse(), -1);
}

// Saved results may only improve. The first win stores 3200 points and three stars and opens level
// 2; after the restart, a win with 1200 points counts as a win but changes none of the three
// values.
TEST_F(PlayLayerTest, WinSavesBestScoreStarsOnlyRisingAndUnlocksOnceAcrossARestart) {
    startLevel(1);
    BubPrepareLayer* game = layer();
    game->addBigScore(3200, engine::Vec2(360, 200));
    // Only events are recorded and no fly-in is started, so there is no arrival to wait for and
    // gameOver goes straight to the result.
    for (int col = 0; col < 3; ++col) {
        game->sureRemoveBubble(cell(0, col));
    }
    game->gameOver();
    UserData* record = UserData::sharedUserData();
    EXPECT_EQ(record->GetLevelScore(1), 3200);
    EXPECT_EQ(record->GetLevelStarNum(1), 3);
    EXPECT_EQ(record->GetUnlockLevel(), 2);
    int score = 0, stars = 0;
    GlobalData::sharedGlobalData()->getCurrentGainScoreandStar(score, stars);
    EXPECT_EQ(score, 3200);
    EXPECT_EQ(stars, 3);
    EXPECT_TRUE(game->isResultShown());
    EXPECT_EQ(game->openDialogNames(), std::vector<std::string>{"BubbleVictory"});

    restart();
    // The record is fetched again and not through the earlier pointer, because after a restart the
    // values have to come from storage.
    EXPECT_EQ(UserData::sharedUserData()->GetLevelScore(1), 3200);
    EXPECT_EQ(UserData::sharedUserData()->GetLevelStarNum(1), 3);
    EXPECT_EQ(UserData::sharedUserData()->GetUnlockLevel(), 2);

    // A replay with fewer points and one star keeps the best and unlocks nothing more.
    startLevel(1);
    game = layer();
    game->addBigScore(1200, engine::Vec2(360, 200));
    for (int col = 0; col < 3; ++col) {
        game->sureRemoveBubble(cell(0, col));
    }
    game->gameOver();
    EXPECT_TRUE(GlobalData::sharedGlobalData()->getGameWin());
    EXPECT_EQ(UserData::sharedUserData()->GetLevelScore(1), 3200);
    EXPECT_EQ(UserData::sharedUserData()->GetLevelStarNum(1), 3);
    EXPECT_EQ(UserData::sharedUserData()->GetUnlockLevel(), 2);
}

TEST_F(PlayLayerTest, GoalReachedBelowTheFirstStarIsALossAndSavesNothing) {
    startLevel(1);
    BubPrepareLayer* game = layer();
    // 900 points fall below the first star. The goal is complete, yet the game ends as a loss and
    // neither the score nor the next level is saved.
    game->addBigScore(900, engine::Vec2(360, 200));
    for (int col = 0; col < 3; ++col) {
        game->sureRemoveBubble(cell(0, col));
    }
    game->gameOver();
    EXPECT_FALSE(GlobalData::sharedGlobalData()->getGameWin());
    EXPECT_EQ(UserData::sharedUserData()->GetLevelScore(1), 0);
    EXPECT_EQ(UserData::sharedUserData()->GetUnlockLevel(), 1);
    EXPECT_TRUE(game->isResultShown());
}

TEST_F(PlayLayerTest, PastTheRateLevelTheRateDialogStandsInForTheResult) {
    // With 0 stored, winning level 1 is already past the rate level. It is set before the start so
    // that the game sees it.
    store()->setIntegerForKey("HAVE_RATE_LEVEL", 0);
    startLevel(1);
    BubPrepareLayer* game = layer();
    game->addBigScore(1500, engine::Vec2(360, 200));
    for (int col = 0; col < 3; ++col) {
        game->sureRemoveBubble(cell(0, col));
    }
    game->gameOver();
    EXPECT_NE(dynamic_cast<BubblePraise*>(game->getChildByTag(BubblePraise::kDialogTag)), nullptr);
    EXPECT_FALSE(game->isResultShown());
    // The result is only held back by the rate dialog. Calling toWinlayer goes on to it, so the
    // win still ends on the result screen.
    game->toWinlayer();
    EXPECT_TRUE(game->isResultShown());
}

// Follows one game through both endings: the first time the shots run out, the revival is offered,
// and the second time the lost result comes directly. That the offer was made is remembered by the
// layer and written to the store.
TEST_F(PlayLayerTest, OutOfShotsOffersCoinsRevivalOnceThenTheLostResult) {
    startLevel(1);
    BubPrepareLayer* game = layer();
    GlobalData* globals = GlobalData::sharedGlobalData();
    const int coins = globals->GetUserGold();
    game->reduceBubble(game->getLaveBubbleNum());
    game->gameOver();
    EXPECT_TRUE(game->isReviveOffered());
    EXPECT_EQ(store()->getIntegerForKey("GAME_RESURRECTION"), 1);
    ASSERT_NE(game->getChildByTag(PapawRebirth::kDialogTag), nullptr);
    EXPECT_FALSE(globals->getGameWin());

    game->getChildByTag(PapawRebirth::kDialogTag)->removeFromParent(); // the dialog pays and closes
    // With this argument the three shots are paid for: the player has 10 coins fewer afterwards.
    game->add3Bubble(false);
    EXPECT_EQ(game->getLaveBubbleNum(), 3);
    EXPECT_EQ(globals->GetUserGold(), coins - 10);
    // Half a second for the board to bring up new bubbles; the shot count is already 3 before
    // that.
    runFrames(30);
    EXPECT_NE(board()->getShooterBubble(), nullptr) << "play goes on with new ready bubbles";

    game->reduceBubble(3);
    game->gameOver();
    EXPECT_EQ(game->getChildByTag(PapawRebirth::kDialogTag), nullptr) << "no second offer";
    EXPECT_TRUE(game->isResultShown());
    EXPECT_FALSE(globals->getGameWin());
}

TEST_F(PlayLayerTest, AWatchedVideoRevivesASecondLater) {
    videoReady = true;
    startLevel(1);
    BubPrepareLayer* game = layer();
    const int coins = GlobalData::sharedGlobalData()->GetUserGold();
    game->reduceBubble(game->getLaveBubbleNum());
    game->gameOver();
    ASSERT_NE(dynamic_cast<PapawRebirth*>(game->getChildByTag(PapawRebirth::kDialogTag)), nullptr);
    takeEffects();
    // Marks the coming video reward as meant for a revival. The reward then clears the flag and
    // adds none of its 50 coins, and the player pays nothing either.
    GlobalData::sharedGlobalData()->setfreeFuhuo(true);
    OpJni::coinsReward(50);
    EXPECT_FALSE(GlobalData::sharedGlobalData()->getfreeFuhuo());
    // After 0.5 s the shots are still 0, and after 1.2 s they are 3, so the revival comes between
    // those two moments and not with the reward call.
    runSeconds(0.5f);
    EXPECT_EQ(game->getLaveBubbleNum(), 0);
    runSeconds(0.7f);
    EXPECT_EQ(game->getLaveBubbleNum(), 3);
    EXPECT_EQ(game->getChildByTag(PapawRebirth::kDialogTag), nullptr);
    EXPECT_EQ(GlobalData::sharedGlobalData()->GetUserGold(), coins);
    const auto effects = takeEffects();
    EXPECT_NE(std::find(effects.begin(), effects.end(), "voice/buy.ogg"), effects.end());
}

TEST_F(PlayLayerTest, PauseOpensOnceAndReplayAndMenuLeaveThroughTheLoadingScreen) {
    startLevel(1);
    BubPrepareLayer* game = layer();
    // Two button presses and the back key all ask for the pause dialog, and one must be the
    // result.
    press(widget<engine::Widget>("main_pause_bt"));
    press(widget<engine::Widget>("main_pause_bt"));
    game->keyBackClicked();
    EXPECT_EQ(countChildren(game, "BubbleStopGame"), 1);
    EXPECT_EQ(game->openDialogNames(), std::vector<std::string>{"BubbleStopGame"});

    engine::NotificationCenter::getInstance()->postNotification("pause_replay_msg");
    runFrames(1);
    EXPECT_EQ(runningRootClass(), "BubbleActing");
    EXPECT_FALSE(GlobalData::sharedGlobalData()->getGiftOrGame())
        << "level 1 replays without the gift box";

    startLevel(2);
    engine::NotificationCenter::getInstance()->postNotification("pause_menu_msg");
    // The flag is already set when the post returns, before a frame has run. True makes the
    // loading screen go to the map, and false, as for the replay of level 1, does not.
    EXPECT_TRUE(GlobalData::sharedGlobalData()->getGiftOrGame());
    runFrames(1);
    EXPECT_EQ(runningRootClass(), "BubbleActing");
}

TEST_F(PlayLayerTest, BackKeyPausesUnlessTheGameHasEndedOrAnOfferIsOpen) {
    startLevel(1);
    BubPrepareLayer* game = layer();
    game->keyBackClicked();
    ASSERT_EQ(countChildren(game, "BubbleStopGame"), 1);
    // Walks over a copy of the list, because removing a child changes the layer's own list during
    // the loop.
    for (engine::Node* child : std::vector<engine::Node*>(game->getChildren())) {
        if (dynamic_cast<BubbleStopGame*>(child)) {
            child->removeFromParent(); // resumed
        }
    }
    // Lets the layer forget the pause dialog taken away by hand. The zero count at the end is then
    // owed to the open offer, not to a pause the layer still believes to be showing.
    game->clearPauseLayer();
    game->reduceBubble(game->getLaveBubbleNum());
    game->gameOver(); // the revive offer
    game->keyBackClicked();
    EXPECT_EQ(countChildren(game, "BubbleStopGame"), 0);
}

TEST_F(PlayLayerTest, ShotsLeftCounterTurnsRedAndGrowsOnTheLastShots) {
    startLevel(1);
    BubPrepareLayer* game = layer();
    engine::LabelAtlas* counter = nullptr;
    // The counter has no name to look up, so it is found as the label among the board's children.
    for (engine::Node* child : board()->getChildren()) {
        if (auto* label = dynamic_cast<engine::LabelAtlas*>(child)) {
            counter = label;
        }
    }
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->getString(), "25");
    // 25 - 22 leaves 3 shots, where the warning look applies: no green in the colour and a scale
    // of 1.2. The position is checked as well, since growing must not move the label from its
    // slot.
    game->reduceBubble(22);
    EXPECT_EQ(counter->getString(), "3");
    EXPECT_EQ(counter->getColor().g, 0);
    EXPECT_FLOAT_EQ(counter->getScaleX(), 1.2f);
    EXPECT_EQ(counter->getPosition(), board()->getReadyPos(kReadySlotShotsLabel));
}

TEST_F(PlayLayerTest, NextLevelGoesOnAndPastTheOfferedLevelsReturnsToTheMap) {
    startLevel(1);
    engine::NotificationCenter::getInstance()->postNotification("result_next_msg");
    // The level number goes up as soon as the message is handled, even from 2 to 3, where no such
    // level is offered. Only the scene that follows differs.
    EXPECT_EQ(UserData::sharedUserData()->currentLevel, 2);
    runFrames(1);
    EXPECT_EQ(runningRootClass(), "BubbleActing");

    startLevel(2); // the fixture offers two levels
    engine::NotificationCenter::getInstance()->postNotification("result_next_msg");
    EXPECT_EQ(UserData::sharedUserData()->currentLevel, 3);
    runFrames(1);
    EXPECT_EQ(runningRootClass(), "OnlyScene");
}

TEST_F(PlayLayerTest, TutorialLevelShowsTheOverlayAndBlocksPause) {
    startLevel(3);
    BubPrepareLayer* game = layer();
    EXPECT_NE(dynamic_cast<BubbleGuidence*>(game->getChildByTag(BubbleGuidence::kDialogTag)),
              nullptr);
    // press reaches the button itself even under the overlay, so it is the layer's own check that
    // must refuse the pause, as it must for the back key.
    press(widget<engine::Widget>("main_pause_bt"));
    game->keyBackClicked();
    EXPECT_EQ(countChildren(game, "BubbleStopGame"), 0);
}

TEST_F(PlayLayerTest, EveryEventPlaysItsCue) {
    startLevel(1);
    PlayCues& game = layer()->getCues();
    // Forgets the platform calls made while the level started, so the events compared at the end
    // come from the cues alone.
    calls.clear();
    struct Cue {
        void (PlayCues::*play)();
        const char* file;
    };
    const Cue cues[] = {
        {&PlayCues::musicComplete, "voice/complete.ogg"},
        {&PlayCues::musicBubbleRemove, "voice/eliminate.ogg"},
        {&PlayCues::musicShotNotRemove, "voice/noeliminate.ogg"},
        {&PlayCues::musicBubbleDownToBucket, "voice/b_drop_green.ogg"},
        {&PlayCues::musicCollideMao, "voice/b_hit_maoqiu1.ogg"},
        {&PlayCues::musicCollodeBucket, "voice/canhit.ogg"},
        {&PlayCues::musicBubbleHitWall, "voice/wallhit.ogg"},
        {&PlayCues::musicRockRemove, "voice/rock.ogg"},
        {&PlayCues::musicLightBubbleSpark, "voice/lightning.ogg"},
        {&PlayCues::musicFireEndBubbleSpark, "voice/fire_end.ogg"},
        {&PlayCues::musicBlackHoleBlast, "voice/blackhole.ogg"},
        {&PlayCues::musicShotLaveBubble, "voice/bonus.ogg"},
        {&PlayCues::musicGemBreak, "voice/gembreak.ogg"},
        {&PlayCues::musicBombExplode, "voice/bomb.ogg"},
        {&PlayCues::musicFlameBubble, "voice/fire.ogg"},
        {&PlayCues::musicSwitchBubble, "voice/switch.ogg"},
        {&PlayCues::musicStarBegin, "voice/starbegin.ogg"},
        {&PlayCues::musicCollodeBucketPurple, "voice/b_drop_purple.ogg"},
        {&PlayCues::musicCollodeBucketYellow, "voice/b_drop_yellow.ogg"},
        {&PlayCues::musicCaiqiuBubble, "voice/item_color.ogg"},
        {&PlayCues::musicStarLighten, "voice/star_lighten.ogg"},
        {&PlayCues::musicFiveCombo, "voice/5combo.ogg"},
        {&PlayCues::musicCatSave, "voice/catsave.ogg"},
        {&PlayCues::musicGoalCollected, "voice/collect.ogg"},
        {&PlayCues::musicSkillSelected, "voice/selectprop.ogg"},
        {&PlayCues::musicShoot, "voice/shoot.ogg"},
    };
    for (const Cue& cue : cues) {
        takeEffects();
        // A full second per cue keeps the guard from swallowing one, whatever was played before
        // it.
        now += 1000; // past the repeat guard of the sound control
        (game.*cue.play)();
        EXPECT_EQ(takeEffects(), std::vector<std::string>{cue.file}) << cue.file;
    }
    // These cues must stay without a sound. The platform events are compared after them, so an
    // event sent by one of the three would be noticed too.
    for (auto silent : {&PlayCues::musicMaoRemove, &PlayCues::musicBubbleDropInBlackHole,
                        &PlayCues::musciStopfeiteng}) {
        (game.*silent)();
    }
    EXPECT_TRUE(takeEffects().empty());
    EXPECT_EQ(platformEvents(),
              (std::vector<std::string>{"prop_bomb", "prop_fire", "prop_rainbow"}));
}

TEST_F(PlayLayerTest, EveryCountedShotPlaysShootAndTellsTheTutorial) {
    startLevel(1);
    BubPrepareLayer* game = layer();
    takeEffects();
    // Clears the names posted during the start, so that the message found below was sent by this
    // shot.
    engine::NotificationCenter::getInstance()->takePostedNames();
    game->reduceBubble(1);
    EXPECT_EQ(game->getLaveBubbleNum(), 24);
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"voice/shoot.ogg"});
    const auto posted = engine::NotificationCenter::getInstance()->takePostedNames();
    EXPECT_NE(std::find(posted.begin(), posted.end(), "shoot_the_first_bubble"), posted.end());
}

} // namespace
