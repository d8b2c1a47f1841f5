// The dump's "game" section over a real game, as scripts and the bot read it:
// the goal count the panel shows.

#include "PlayTestSupport.h"

#include "GameStateDump.h"
#include "StateDump.h"

#include "ui/AtlasLabel.h"
#include "ui/WidgetLookup.h"

#include <rapidjson/document.h>

namespace {

using playtest::PlayTest;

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

    static std::string goalText() {
        auto* label = engine::findWidget<engine::AtlasLabel>(layer(), "AtlasLabel_num");
        return label ? label->getStringValue() : "(no goal label)";
    }

    rapidjson::Document parsed;
};

TEST_F(GameDumpTest, GoalCountStopsAtTheTargetOnThePanelAndInTheDump) {
    startLevel(1); // collect three red bubbles
    BubPrepareLayer* play = layer();
    // One shot bursts five goal bubbles: five fly-ins for a goal of three.
    for (int i = 0; i < 5; ++i) {
        play->showRemoveBubble(cell(0, i % 3));
    }
    runSeconds(3.0f);
    EXPECT_EQ(play->getGainGoalNumber(), 5) << "the count itself runs on";
    EXPECT_EQ(goalText(), "3:3");
    EXPECT_EQ(game()["goal"]["count"].GetInt(), 3);
    EXPECT_EQ(game()["goal"]["target"].GetInt(), 3);
    EXPECT_TRUE(board()->getIsPlayOver()) << "the win started at the third arrival";
}

} // namespace
