// The back and menu keys on every menu screen.

#include "MenuSceneTestSupport.h"

namespace menutest {
namespace {

class BackKeyTest : public MenuSceneTest {
protected:
    // Counts over all effects played so far, so the expected numbers are totals for the whole
    // test, not clicks per press.
    size_t buttonClicks() const {
        const std::vector<std::string> effects = audio->playedEffects();
        return static_cast<size_t>(std::count(effects.begin(), effects.end(), "voice/btn.ogg"));
    }
    void pressBackAndSettle() {
        pressKey(engine::Key::Back);
        runSeconds(0.1f);
        now += 100; // the test clock stands still; each press's click is 69 ms after the last
    }
};

TEST_F(BackKeyTest, OnTheWelcomeScreenAsksThePlatformSideToLeave) {
    OnlyScene* menu = openMenuScene(OnlyScene::kShowWelcome);
    BubbleStart* welcome = menu->getWelcomeScreen();
    pressKey(engine::Key::Menu);
    // The menu key does not ask to leave; only the back key pressed next does.
    EXPECT_TRUE(callsOf("callOnBackPressed").empty());
    pressBackAndSettle();
    EXPECT_EQ(callsOf("callOnBackPressed").size(), 1u);
    EXPECT_EQ(buttonClicks(), 1u);
    // The screen stays as it is: the game only asks the platform side and closes nothing itself.
    EXPECT_EQ(menu->getWelcomeScreen(), welcome);
}

TEST_F(BackKeyTest, OnTheLevelMapClosesTheGiftBoxFirstThenReturnsToTheWelcomeScreen) {
    startEngine();
    UserData::sharedUserData()->currentLevel = 6;
    OnlyScene* menu = openMenuScene(OnlyScene::kShowLevelMap);
    EnterLayer* map = menu->getLevelMap();
    ASSERT_NE(map, nullptr);
    map->goToMainScene(nullptr); // level 6: the gift box
    runFrames(1);
    ASSERT_NE(runningScene()->getChildByTag(EnterLayer::kGiftBoxTag), nullptr);

    // The first press is used up by the gift box; the map below must not react to it.
    pressBackAndSettle();
    EXPECT_EQ(runningScene()->getChildByTag(EnterLayer::kGiftBoxTag), nullptr);
    EXPECT_EQ(menu->getLevelMap(), map);

    pressBackAndSettle();
    EXPECT_EQ(menu->getLevelMap(), nullptr);
    ASSERT_NE(menu->getWelcomeScreen(), nullptr);
    // The welcome screen is the only child left, so nothing of the map stays behind.
    EXPECT_EQ(menu->getChildrenCount(), 1u);
    EXPECT_TRUE(callsOf("callOnBackPressed").empty());
    // Going back also forgets the level that was chosen: 6 becomes 0.
    EXPECT_EQ(UserData::sharedUserData()->currentLevel, 0);
    EXPECT_EQ(buttonClicks(), 2u);
}

TEST_F(BackKeyTest, WhileTheFreeCoinsOfferIsOpenOnlyClicks) {
    OnlyScene* menu = openMenuScene(OnlyScene::kShowLevelMap);
    EnterLayer* map = menu->getLevelMap();
    // Opens the offer by its tag, with the map passed as the node; the frames that follow give it
    // time to appear.
    menu->removeThisNode(OnlyScene::kOpenVideoOfferTag, map);
    runSeconds(0.3f);
    ViewAndWall* offer = menu->getVideoOffer();
    ASSERT_NE(offer, nullptr);
    pressBackAndSettle();
    pressKey(engine::Key::Menu);
    EXPECT_EQ(menu->getVideoOffer(), offer);
    EXPECT_EQ(menu->getLevelMap(), map);
    // One click for two keys: the back key sounds although it closes nothing, and the menu key is
    // silent.
    EXPECT_EQ(buttonClicks(), 1u);
}

TEST_F(BackKeyTest, WhileTheCoinsRewardShowsNothingReacts) {
    OnlyScene* menu = openMenuScene(OnlyScene::kShowLevelMap);
    EnterLayer* map = menu->getLevelMap();
    // Has to be installed before the reward arrives, as the reward is what brings up the popup.
    PapawGoldsLayer::installAsCoinsRewardPopup();
    OpJni::coinsReward(40);
    runFrames(1);
    pressBackAndSettle();
    pressKey(engine::Key::Menu);
    EXPECT_EQ(menu->getLevelMap(), map);
    // Here not even the click is heard, unlike under the free-coins offer.
    EXPECT_EQ(buttonClicks(), 0u);
    runSeconds(4.6f); // the popup goes
    // The same press works again once the popup is gone, so it was the popup that held the key
    // back.
    pressBackAndSettle();
    EXPECT_EQ(menu->getLevelMap(), nullptr);
    EXPECT_NE(menu->getWelcomeScreen(), nullptr);
}

TEST_F(BackKeyTest, WhileTheMenuSceneLoadsOnlyClicks) {
    startEngine();
    // Starts the scene directly and runs a single frame, so that the press comes before the
    // welcome screen is there.
    engine::Director::getInstance()->runWithScene(OnlyScene::scene(OnlyScene::kShowWelcome));
    runFrames(1);
    pressBackAndSettle();
    runSeconds(0.3f);
    OnlyScene* menu = OnlyScene::running();
    EXPECT_NE(menu->getWelcomeScreen(), nullptr);
    // The early press is not kept for later: once the welcome screen shows, no request to leave
    // follows.
    EXPECT_TRUE(callsOf("callOnBackPressed").empty());
    EXPECT_EQ(buttonClicks(), 1u);
}

} // namespace
} // namespace menutest
