// The "menus" section of the headless dump, read back as JSON.

#include "MenuSceneTestSupport.h"

#include "MenuStateDump.h"

#include <rapidjson/document.h>

namespace menutest {
namespace {

// Drives the menu scene through its states and, at each stop, builds a fresh state dump, parses it
// and checks what its menus section says. The first test walks one player along the path loading,
// welcome, level map, video offer, gift box, each step starting from the state the one before
// left. The second covers the transition into a game and a scene outside the menus, where the
// section is null.
class MenuDumpTest : public MenuSceneTest {
protected:
    rapidjson::Document menus() {
        desktop::StateDump dump;
        desktop::addMenuStateSection(dump);
        rapidjson::Document document;
        document.Parse(dump.build().c_str());
        EXPECT_TRUE(document.IsObject() && document.HasMember("menus"));
        // The section is copied into a document with its own allocator, because values inside the
        // parsed one die with it when this function returns.
        rapidjson::Document section;
        section.CopyFrom(document["menus"], section.GetAllocator());
        return section;
    }
    // The section may be null, and looking up a name in it would trip an assertion in rapidjson,
    // so it becomes the text "(null)" and a mismatch fails as an ordinary comparison.
    static std::string layerOf(const rapidjson::Value& menus) {
        return menus.IsObject() ? menus["layer"].GetString() : "(null)";
    }
};

TEST_F(MenuDumpTest, FollowsThePlayerFromLoadingToTheGiftBox) {
    startEngine();
    UserData::sharedUserData()->SetUnlockLevel(30, true);
    engine::Director::getInstance()->runWithScene(OnlyScene::scene(OnlyScene::kShowWelcome));
    runFrames(1);
    EXPECT_EQ(layerOf(menus()), "loading");
    runSeconds(0.5f);
    rapidjson::Document welcome = menus();
    EXPECT_EQ(layerOf(welcome), "welcome");
    EXPECT_TRUE(welcome["level_map"].IsNull());
    EXPECT_EQ(welcome["dialogs"].Size(), 0u);

    OnlyScene* menu = OnlyScene::running();
    menu->removeThisNode(OnlyScene::kPlayPressedTag, menu->getWelcomeScreen());
    runFrames(1);
    rapidjson::Document map = menus();
    ASSERT_EQ(layerOf(map), "level_map");
    EXPECT_EQ(map["level_map"]["levels"].GetInt(), 100);
    EXPECT_EQ(map["level_map"]["first_visible"].GetInt(), 28);
    EXPECT_EQ(map["level_map"]["last_visible"].GetInt(), 33);
    EXPECT_DOUBLE_EQ(map["level_map"]["scroll_offset"].GetDouble(), -10385.0);

    menu->removeThisNode(OnlyScene::kOpenVideoOfferTag, menu->getLevelMap());
    runFrames(1);
    rapidjson::Document offer = menus();
    ASSERT_EQ(offer["dialogs"].Size(), 1u);
    EXPECT_STREQ(offer["dialogs"][0].GetString(), "ViewAndWall");
    // Closes the offer, so the single dialog counted below can only be the gift box.
    menu->removeThisNode(OnlyScene::kVideoOfferClosedTag, menu->getVideoOffer());

    UserData::sharedUserData()->currentLevel = 12;
    menu->getLevelMap()->goToMainScene(nullptr);
    runFrames(1);
    rapidjson::Document gift = menus();
    EXPECT_EQ(layerOf(gift), "gift");
    ASSERT_EQ(gift["dialogs"].Size(), 1u);
    EXPECT_STREQ(gift["dialogs"][0].GetString(), "BubbleGiftBox");
}

TEST_F(MenuDumpTest, TheTransitionIsLoadingAndAnyOtherSceneIsNull) {
    startEngine();
    engine::Director::getInstance()->runWithScene(BubbleActing::scene());
    runFrames(1);
    EXPECT_EQ(layerOf(menus()), "loading");
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    runFrames(1);
    EXPECT_TRUE(menus().IsNull());
}

} // namespace
} // namespace menutest
