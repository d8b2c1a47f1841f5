// The dump's "game" section over a real game, as scripts and the bot read it:
// the goal count as the rules and the panel show it, the skill a shot was turned into, and the
// end of a game across a revive.

#include "PlayTestSupport.h"

#include "GameStateDump.h"
#include "StateDump.h"
#include "menus/PapawRebirth.h"
#include "rules/RemoveLogic.h"

#include "ui/AtlasLabel.h"
#include "ui/WidgetLookup.h"

#include <rapidjson/document.h>

namespace {

using playtest::PlayTest;

/// A member of a dump object as text: its string, "null", or "(missing)".
std::string textOf(const rapidjson::Value& object, const char* name) {
    if (!object.IsObject() || !object.HasMember(name)) {
        return "(missing)";
    }
    const rapidjson::Value& value = object[name];
    return value.IsString() ? value.GetString() : value.IsNull() ? "null" : "(not text)";
}

class GameDumpTest : public PlayTest {
protected:
    /// A fresh dump's "game" member (valid until the next call).
    const rapidjson::Value& game() {
        desktop::StateDump dump;
        desktop::addGameStateSection(dump);
        parsed.Parse(dump.build().c_str());
        EXPECT_FALSE(parsed.HasParseError());
        EXPECT_TRUE(parsed.HasMember("game") && parsed["game"].IsObject());
        return parsed["game"];
    }

    std::string finished() { return textOf(game(), "finished"); }

    /// The rules hand the game over once the board rests after the last shot.
    void lastShotFired() {
        layer()->reduceBubble(layer()->getLaveBubbleNum());
        layer()->getRemoveLogic()->endOfPlay().checkGameOver();
        runSeconds(1.0f);
    }

    static std::string goalText() {
        auto* label = engine::findWidget<engine::AtlasLabel>(layer(), "AtlasLabel_num");
        return label ? label->getStringValue() : "(no goal label)";
    }

    rapidjson::Document parsed;
};

TEST_F(GameDumpTest, GoalPanelAndDumpShowTheCountTheRulesRunOn) {
    startLevel(1); // collect three red bubbles
    BubPrepareLayer* play = layer();
    // One shot bursts five goal bubbles: five fly-ins for a goal of three.
    for (int i = 0; i < 5; ++i) {
        play->showRemoveBubble(cell(0, i % 3));
    }
    runSeconds(3.0f);
    EXPECT_EQ(play->getGainGoalNumber(), 5);
    EXPECT_EQ(goalText(), "5:3");
    EXPECT_EQ(game()["goal"]["count"].GetInt(), 5);
    EXPECT_EQ(textOf(game()["goal"], "shown"), "5:3");
    EXPECT_EQ(game()["goal"]["target"].GetInt(), 3);
    EXPECT_TRUE(board()->getIsPlayOver()) << "the win started at the third arrival";
}

TEST_F(GameDumpTest, ShooterNamesTheChosenSkillAndKeepsTheTypeItWasDrawnWith) {
    GlobalData::sharedGlobalData()->SetXXSkillNum(2, 1);
    startLevel(1);
    const std::string drawn = textOf(game()["shooter"], "type");
    EXPECT_EQ(textOf(game()["shooter"], "skill"), "null");
    EXPECT_EQ(textOf(game()["next"], "skill"), "null");
    struct Case {
        int slot;
        const char* skill;
    };
    for (const Case& c : {Case{0, "bomb"}, Case{1, "fire"}, Case{2, "rainbow"}}) {
        SCOPED_TRACE(c.skill);
        auto* button = engine::findWidget<engine::Widget>(
            layer(), "main_skill" + std::to_string(c.slot + 1) + "_pic");
        ASSERT_NE(button, nullptr);
        const engine::Vec2 centre = button->convertToWorldSpace(button->getAnchorPointInPoints());
        button->touchBegan(centre);
        button->touchEnded(centre);
        now += 100; // past the sound control's repeat guard
        const rapidjson::Value& state = game();
        EXPECT_EQ(textOf(state["shooter"], "skill"), c.skill);
        EXPECT_EQ(textOf(state["skills"], "chosen"), c.skill);
        // The bot reads the shooter's "type" as the key of its type record.
        EXPECT_EQ(textOf(state["shooter"], "type"), drawn);
    }
}

TEST_F(GameDumpTest, ARevivedGameIsNotFinishedUntilItEndsAgainWithItsOwnResult) {
    startLevel(1);
    BubPrepareLayer* play = layer();
    lastShotFired();
    ASSERT_EQ(finished(), "lost");
    ASSERT_NE(play->getChildByTag(PapawRebirth::kDialogTag), nullptr);

    // Three shots bought on the offer: play goes on.
    play->getChildByTag(PapawRebirth::kDialogTag)->removeFromParent();
    play->add3Bubble(false);
    runFrames(30);
    ASSERT_NE(board()->getShooterBubble(), nullptr);
    EXPECT_EQ(finished(), "null") << "a revived game is not finished";
    EXPECT_EQ(game()["shots_left"].GetInt(), 3);
    EXPECT_TRUE(game()["result"].IsNull());

    // The goal and enough points for two stars with the extra shots.
    play->addBigScore(2500, engine::Vec2(360, 200));
    for (int col = 0; col < 3; ++col) {
        play->sureRemoveBubble(cell(0, col));
    }
    lastShotFired();
    EXPECT_EQ(finished(), "won");
    EXPECT_EQ(textOf(game()["result"], "outcome"), "won");
}

} // namespace
