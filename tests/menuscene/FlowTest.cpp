// The whole way from the welcome screen into a game, on the shipped assets.

#include "MenuSceneTestSupport.h"

#include "board/BubMapLayer.h"
#include "play/BubPrepareLayer.h"
#include "shell/BubPrepareScene.h"

namespace menutest {
namespace {

// Drives one unbroken path through the menu scene: welcome screen, level map, gift box, loading
// transition, game scene. Each step taps a widget that the step before brought up, so the order
// cannot change. Simulated time decides when the game replaces the menu.
class FlowTest : public MenuSceneTest {
protected:
    void SetUp() override {
        MenuSceneTest::SetUp();
        // Set after the base setup and before the test starts the engine, so the assets read from
        // then on are the shipped ones.
        engine::FileUtils::getInstance()->setAssetRoot(std::string(BUBBLE_SOURCE_DIR) + "/assets");
    }
    static BubPrepareScene* runningGame() { return BubPrepareScene::running(); }
};

TEST_F(FlowTest, WelcomeToMapToGiftBoxToTwoSecondsOfLoadingToTheGame) {
    startEngine();
    // Level 6 must be unlocked for its bar to take the tap, and it is a level that opens the gift
    // box.
    UserData::sharedUserData()->SetUnlockLevel(6, true);
    OnlyScene* menu = openMenuScene(OnlyScene::kShowWelcome);
    ASSERT_NE(menu->getWelcomeScreen(), nullptr);

    tap(widgetOf<engine::Widget>(menu->getWelcomeScreen(), "btn_play"));
    EnterLayer* map = menu->getLevelMap();
    ASSERT_NE(map, nullptr);
    // Rows count from 0, so index 5 is level 6.
    engine::TableViewCell* cell = map->getTableView()->cellAtIndex(5);
    ASSERT_NE(cell, nullptr);
    tap(dynamic_cast<TollgateSprite*>(cell->getChildren().front())->getItem());
    auto* gift =
        dynamic_cast<BubbleGiftBox*>(runningScene()->getChildByTag(EnterLayer::kGiftBoxTag));
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(UserData::sharedUserData()->currentLevel, 6);

    tap(widgetOf<engine::Widget>(gift, "btn_ADplay"));
    ASSERT_NE(sceneChild<BubbleActing>(), nullptr);
    runSeconds(1.6f); // 1.8 s since play, with the tap's 0.2 s
    EXPECT_NE(sceneChild<BubbleActing>(), nullptr);
    EXPECT_EQ(runningGame(), nullptr);
    // 1.8 s plus 0.3 s makes 2.1 s, just past the two-second wait.
    runSeconds(0.3f);
    ASSERT_NE(runningGame(), nullptr);
    EXPECT_EQ(OnlyScene::running(), nullptr);
    EXPECT_FALSE(GlobalData::sharedGlobalData()->getGiftOrGame());
    ASSERT_NE(runningGame()->getGameLayer(), nullptr);
    ASSERT_NE(runningGame()->getGameLayer()->getBoard(), nullptr);
    EXPECT_EQ(runningGame()->getGameLayer()->getBoard()->getLevel(), 6);
}

} // namespace
} // namespace menutest
