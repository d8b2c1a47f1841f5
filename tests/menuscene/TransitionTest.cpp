// The way from the map into a game: the gift box and the loading transition.

#include "MenuSceneTestSupport.h"

namespace menutest {
namespace {

// Checks the gift draw first as a function of a number and the draws so far, then through taps and
// keys on a simulated screen. The fixture puts into the player's data what an earlier game would
// leave, opens the level map and has it show the box. From there the tests follow the gift count:
// cleared when the box opens, set by a draw, cleared again on closing. The play button leads on to
// the loading screen, whose ticks and giftOrGame flag decide when and where it goes. Time moves
// only as the tests run frames, so each wait is part of the check.
struct DrawCase {
    int r;
    int drawsBefore;
    int gift;
};

// The cases sit on both sides of two limits that drop by 5 with each earlier draw: a 1 below 20 -
// 5 * drawsBefore, a 3 below 80 - 5 * drawsBefore, otherwise a 5. After one draw the limits are 15
// and 75, so 14 gives 1, 15 gives 3 and 75 gives 5. After four the first limit is 0, which no r is
// below.
TEST(GiftDrawTest, OnesGetRarerAndFivesCommonerWithEveryDraw) {
    const DrawCase cases[] = {
        {0, 0, 1},
        {19, 0, 1},
        {20, 0, 3},
        {79, 0, 3},
        {80, 0, 5},
        {98, 0, 5},
        {14, 1, 1},
        {15, 1, 3},
        {74, 1, 3},
        {75, 1, 5},
        // from the fifth draw on a 1 never comes
        {0, 4, 3},
        {59, 4, 3},
        {60, 4, 5},
        {0, 9, 3},
        {98, 9, 5},
    };
    for (const DrawCase& c : cases) {
        EXPECT_EQ(BubbleGiftBox::giftForDraw(c.r, c.drawsBefore), c.gift)
            << "r " << c.r << " after " << c.drawsBefore << " draws";
        // The chest shows the picture of the very gift drawn.
        EXPECT_EQ(std::string(BubbleGiftBox::giftPicture(c.gift)),
                  "photo/" + std::to_string(c.gift) + ".png");
    }
}

class TransitionTest : public MenuSceneTest {
protected:
    /// The level map with levels up to 7 open and the gift box of level 6 on it.
    BubbleGiftBox* openGiftBox() {
        startEngine();
        UserData::sharedUserData()->SetUnlockLevel(7, true);
        // No draw gives 4, so a count of 0 once the box is open can only mean that opening it
        // cleared the old gift.
        GlobalData::sharedGlobalData()->setGiftBubbleNum(4);
        UserData::sharedUserData()->currentLevel = 6;
        openMenuScene(OnlyScene::kShowLevelMap);
        // Set only after the map has loaded. Set earlier, the map would open the box by itself a
        // little later, as the last test shows, and the explicit showGift call would no longer be
        // what opened it.
        GlobalData::sharedGlobalData()->setGiftShow(true); // as a game leaves it for the next level
        OnlyScene::running()->getLevelMap()->showGift(0);
        runFrames(1);
        return dynamic_cast<BubbleGiftBox*>(runningScene()->getChildByTag(EnterLayer::kGiftBoxTag));
    }
    // The tests look this item up again before each tap, so they do not depend on it outliving a
    // draw.
    static engine::MenuItem* chestTapArea(BubbleGiftBox* box) {
        for (engine::Node* child : box->getChildren()) {
            if (auto* menu = dynamic_cast<engine::Menu*>(child)) {
                return dynamic_cast<engine::MenuItem*>(menu->getChildren().front());
            }
        }
        return nullptr;
    }
};

TEST_F(TransitionTest, GiftBoxStartsAtZeroAndEachDrawReplacesTheGift) {
    BubbleGiftBox* box = openGiftBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(GlobalData::sharedGlobalData()->getGiftBubbleNum(), 0);
    EXPECT_FALSE(GlobalData::sharedGlobalData()->getGiftShow());
    EXPECT_EQ(widgetOf<engine::AtlasLabel>(box, "AtlasLabel_level")->getStringValue(), "6");
    auto* notice = widgetOf<engine::TextLabel>(box, BubbleGiftBox::kNoticeName);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getStringValue(), "Tap the chest for a gift!")
        << "the layout's invitation until a draw";

    // The second round shows that a draw replaces the first result instead of adding to it. The
    // gift itself is random, so it is read back and the notice and picture are compared with it.
    for (int draw = 1; draw <= 2; ++draw) {
        ASSERT_NE(chestTapArea(box), nullptr);
        tap(chestTapArea(box));
        // The count starts from zero here because SetUp resets it; without that, draws of earlier
        // tests would be included.
        EXPECT_EQ(BubbleGiftBox::drawCount(), draw);
        EXPECT_EQ(callsOf("getGiftAd").size(), static_cast<size_t>(draw));
        const int gift = GlobalData::sharedGlobalData()->getGiftBubbleNum();
        EXPECT_TRUE(gift == 1 || gift == 3 || gift == 5) << gift;
        EXPECT_EQ(notice->getStringValue(), std::to_string(gift) +
                                                (gift == 1 ? " extra shot" : " extra shots") +
                                                " for this level!");
        // Counted over the box's direct children by tag: a picture left over from the first draw
        // would make this 2 in the second round.
        int giftPictures = 0;
        for (engine::Node* child : box->getChildren()) {
            if (child->getTag() == BubbleGiftBox::kChestHolderTag) {
                ++giftPictures;
                EXPECT_EQ(static_cast<engine::Sprite*>(child)->getTexturePath(),
                          "photo/" + std::to_string(gift) + ".png");
            }
        }
        EXPECT_EQ(giftPictures, 1);
    }
}

TEST_F(TransitionTest, ClosingTheGiftBoxDropsTheGiftDrawnInIt) {
    // Drawn for this level's game: a level opened from the map next must not get it.
    BubbleGiftBox* box = openGiftBox();
    // The first pass closes with the button, the second with the back key. Each needs an open box
    // and a drawn gift, so the box is shown again at the end of the body.
    for (const bool byBackKey : {false, true}) {
        ASSERT_NE(box, nullptr);
        ASSERT_NE(chestTapArea(box), nullptr);
        tap(chestTapArea(box));
        ASSERT_GT(GlobalData::sharedGlobalData()->getGiftBubbleNum(), 0);
        if (byBackKey) {
            pressKey(engine::Key::Back);
        } else {
            tap(widgetOf<engine::Widget>(box, "btn_close"));
        }
        runSeconds(0.2f);
        EXPECT_EQ(runningScene()->getChildByTag(EnterLayer::kGiftBoxTag), nullptr);
        EXPECT_EQ(GlobalData::sharedGlobalData()->getGiftBubbleNum(), 0)
            << (byBackKey ? "back key" : "btn_close");
        OnlyScene::running()->getLevelMap()->showGift(0);
        runFrames(1);
        box = dynamic_cast<BubbleGiftBox*>(runningScene()->getChildByTag(EnterLayer::kGiftBoxTag));
    }
}

TEST_F(TransitionTest, PlayOnTheGiftBoxGoesToTheLoadingScreenOnceKeepingTheGift) {
    BubbleGiftBox* box = openGiftBox();
    ASSERT_NE(box, nullptr);
    const engine::Vec2 play = centreOf(widgetOf<engine::Widget>(box, "btn_ADplay"));
    engine::Director* director = engine::Director::getInstance();
    // Both presses are queued before a frame runs, so they arrive in the same frame. A play button
    // that answered twice would leave more than one child on the new scene.
    for (int press = 0; press < 2; ++press) {
        director->queueTouch(engine::TouchPhase::Began, 0, play);
        director->queueTouch(engine::TouchPhase::Ended, 0, play);
    }
    runFrames(1);
    auto* loading = sceneChild<BubbleActing>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(runningScene()->getChildrenCount(), 1u);
    EXPECT_EQ(GlobalData::sharedGlobalData()->getGiftBubbleNum(), 0) << "played without drawing";
    // True would send the loading screen back to the map, as the next test does.
    EXPECT_FALSE(GlobalData::sharedGlobalData()->getGiftOrGame());
}

TEST_F(TransitionTest, LoadingTransitionLeavesAfterTwentyTicksForTheMapAsTheFlagSaysAndClearsIt) {
    startEngine();
    GlobalData::sharedGlobalData()->setGiftOrGame(true);
    engine::Director::getInstance()->runWithScene(BubbleActing::scene());
    runSeconds(1.0f);
    // Back and touches do nothing meanwhile.
    pressKey(engine::Key::Back);
    pressKey(engine::Key::Menu);
    tapAt(engine::Vec2(360, 640));
    // 60 frames, one for each key, one for the tap and 51 here make 114 frames, or 1.9 s: the last
    // moment before the twentieth tick of 0.1 s.
    runSeconds(0.85f);
    auto* loading = sceneChild<BubbleActing>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getLoadCounter(), 19); // 1.9 s
    EXPECT_TRUE(callsOf("callOnBackPressed").empty());

    runSeconds(0.2f);
    ASSERT_EQ(sceneChild<BubbleActing>(), nullptr);
    OnlyScene* menu = OnlyScene::running();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(GlobalData::sharedGlobalData()->getGiftOrGame());
    EXPECT_EQ(callsOf("concealNativeAd").size(), 1u);
    runSeconds(0.5f);
    EXPECT_NE(menu->getLevelMap(), nullptr);
    EXPECT_EQ(menu->getWelcomeScreen(), nullptr);
}

TEST_F(TransitionTest, TheNextLevelAboveFiveOpensTheGiftBoxOnTheMap) {
    startEngine();
    UserData::sharedUserData()->currentLevel = 7;
    GlobalData::sharedGlobalData()->setGiftShow(true);
    openMenuScene(OnlyScene::kShowLevelMap); // 0.5 s: loaded at 0.2, map at 0.3
    EXPECT_EQ(runningScene()->getChildByTag(EnterLayer::kGiftBoxTag), nullptr);
    // The map appears at 0.3 s. The box is still absent at 0.5 s and present at 0.85 s, so it
    // follows the map by a delay of its own.
    runSeconds(0.35f);
    EXPECT_NE(dynamic_cast<BubbleGiftBox*>(runningScene()->getChildByTag(EnterLayer::kGiftBoxTag)),
              nullptr);
}

} // namespace
} // namespace menutest
