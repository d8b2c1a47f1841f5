/*
 * Checks the dialog that offers to continue a lost game by paying coins, watching a video or
 * opening the free coins offer, and what follows from giving up. openRevive sets the coins, adds
 * the dialog to the game layer and clears the records, so the tests see the consequences of their
 * own taps. Continuing shows up in the fake game's call list, giving up as a result dialog in the
 * scene. Several tests change the global coins behind the open dialog to separate what it showed
 * from what it checks on a press.
 */
#include "DialogTestSupport.h"

#include "menus/BubbleVictory.h"
#include "menus/PapawRebirth.h"
#include "menus/ViewAndWall.h"

#include "ui/AtlasLabel.h"
#include "ui/Button.h"

namespace dialogtest {
namespace {

class ReviveTest : public DialogTest {
protected:
    // The coins are set before create, and one frame runs before the records are cleared, so
    // sounds and calls from opening do not reach the test's comparisons.
    PapawRebirth* openRevive(int coins) {
        GlobalData::sharedGlobalData()->SetUserGold(coins);
        PapawRebirth* revive = PapawRebirth::create(game);
        EXPECT_NE(revive, nullptr);
        game->addChild(revive, PapawRebirth::kZOrder, PapawRebirth::kDialogTag);
        runFrames(1);
        takeEffects();
        takeCalls();
        posted();
        return revive;
    }

    // Also false when the widget is not a Button, so a false result alone does not prove that a
    // disabled button is there.
    static bool enabled(engine::Node* root, const char* name) {
        auto* button = dynamic_cast<engine::Button*>(widgetOf(root, name));
        return button && button->isEnabled();
    }
};

TEST_F(ReviveTest, TheWaysToContinueFollowCoinsVideoAndOffers) {
    struct Case {
        int coins;
        bool video, offers;
        bool buy, free, coinsButton;
        const char* shownCoins;
    };
    // 9 and 10 sit on either side of the price of ten coins. The free button follows the video
    // alone, while the coins button is on in both the video case and the offers case. A debt of -5
    // is displayed as "0".
    for (const Case& c : {Case{9, false, false, false, false, false, "9"},
                          Case{10, false, false, true, false, false, "10"},
                          Case{0, true, false, false, true, true, "0"},
                          Case{-5, false, true, false, false, true, "0"}}) {
        setVideoReady(c.video);
        setHasOffer(c.offers);
        PapawRebirth* revive = openRevive(c.coins);
        EXPECT_EQ(enabled(revive, "reborn_btn_buy"), c.buy) << c.coins;
        EXPECT_EQ(enabled(revive, "btn_free"), c.free) << c.coins;
        EXPECT_EQ(widgetOf(revive, "btn_free")->isVisible(), c.video)
            << "the layout starts it hidden";
        EXPECT_EQ(enabled(revive, "btn_coins"), c.coinsButton) << c.coins;
        EXPECT_EQ(widgetOf(revive, "btn_add")->isVisible(), c.coinsButton) << c.coins;
        EXPECT_EQ(dynamic_cast<engine::AtlasLabel*>(widgetOf(revive, "AtlasLabel_coins"))
                      ->getStringValue(),
                  c.shownCoins);
        revive->removeFromParent();
    }
}

TEST_F(ReviveTest, PayingTenCoinsContinuesTheGame) {
    PapawRebirth* revive = openRevive(10);
    tap(revive, "reborn_btn_buy");
    EXPECT_EQ(game->calls, std::vector<std::string>{"add3Bubble(paid)"});
    EXPECT_EQ(takeEffects(), (std::vector<std::string>{"btn", "buy"}));
    EXPECT_FALSE(isOnStage(revive));
}

// Tapping the free button sets the global flag and requests the video, but must not revive the
// player yet, so the dialog stays and the game layer receives no call.
TEST_F(ReviveTest, AVideoContinuesForFreeOnceItWasWatched) {
    setVideoReady(true);
    PapawRebirth* revive = openRevive(0);
    tap(revive, "btn_free");
    EXPECT_TRUE(GlobalData::sharedGlobalData()->getfreeFuhuo());
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"callVideoPlay"});
    EXPECT_TRUE(isOnStage(revive)) << "the dialog waits for the video";
    EXPECT_TRUE(game->calls.empty())
        << "the game layer revives when the platform side reports the video";
}

TEST_F(ReviveTest, TheFreeButtonPressesFromItsOwnScale) {
    setVideoReady(true);
    PapawRebirth* revive = openRevive(0);
    engine::Widget* free = widgetOf(revive, "btn_free");
    touch(engine::TouchPhase::Began, centreOf(free));
    runSeconds(0.2f);
    // At rest the button has scale 0.75, and holding it takes off 0.2. The 0.2 s waits give the
    // press and release animations time to finish.
    EXPECT_FLOAT_EQ(free->getScale(), 0.55f);
    touch(engine::TouchPhase::Ended, centreOf(free));
    runSeconds(0.2f);
    EXPECT_FLOAT_EQ(free->getScale(), 0.75f);
}

TEST_F(ReviveTest, GivingUpShowsTheLosePanelInItsPlace) {
    GlobalData::sharedGlobalData()->setGameWin(false);
    PapawRebirth* revive = openRevive(0);
    // Read before the dialog starts to go away, so the second tap lands on the same point. That
    // tap must not open a second result dialog, which is why the results are counted below.
    const engine::Vec2 at = centreOf(widgetOf(revive, "btn_close"));
    tapAt(at);
    tapAt(at);
    runSeconds(0.3f);
    EXPECT_FALSE(isOnStage(revive));
    int results = 0;
    // The result dialog is looked for among the scene's children, although the revive dialog
    // itself was a child of the game layer.
    for (engine::Node* child : scene->getChildren()) {
        if (auto* result = dynamic_cast<BubbleVictory*>(child)) {
            ++results;
            EXPECT_EQ(result->getTag(), BubbleVictory::kDialogTag);
            EXPECT_EQ(result->getZOrder(), BubbleVictory::kZOrder);
            EXPECT_FALSE(result->isWin());
        }
    }
    EXPECT_EQ(results, 1);
}

TEST_F(ReviveTest, TheFreeCoinsOfferHidesTheDialogUntilItCloses) {
    setHasOffer(true);
    PapawRebirth* revive = openRevive(0);
    tap(revive, "btn_coins");
    EXPECT_FALSE(revive->isVisible());
    auto* offer = dynamic_cast<ViewAndWall*>(game->getChildByTag(PapawRebirth::kCoinsOfferTag));
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getZOrder(), PapawRebirth::kCoinsOfferZOrder);
    tap(revive, "btn_coins"); // hidden: nothing more opens
    // The two children are the revive dialog and one offer; a second offer would make three.
    EXPECT_EQ(game->getChildren().size(), 2u);

    runSeconds(0.3f); // the offer's "Add"
    // The dialog opened with 0 coins and a disabled buy button. Closing the offer has to make it
    // read the coins again, or the button would stay off despite the 25.
    GlobalData::sharedGlobalData()->SetUserGold(25);
    tap(offer, "btn_close");
    runSeconds(0.3f);
    EXPECT_FALSE(isOnStage(offer));
    EXPECT_TRUE(revive->isVisible());
    EXPECT_TRUE(enabled(revive, "reborn_btn_buy"));
    tap(revive, "reborn_btn_buy");
    EXPECT_EQ(game->calls, std::vector<std::string>{"add3Bubble(paid)"});
}

TEST_F(ReviveTest, BuyingWithoutTheCoinsHidesAndWaitsForAPurchase) {
    PapawRebirth* revive = openRevive(10);
    // The buy button was enabled for 10 coins and stays so, which lets the press through to the
    // purchase with only 4 left.
    GlobalData::sharedGlobalData()->SetUserGold(4); // spent since the last refresh
    tap(revive, "reborn_btn_buy");
    EXPECT_TRUE(game->calls.empty());
    EXPECT_FALSE(revive->isVisible());
    EXPECT_EQ(below->began, 0);
    GlobalData::sharedGlobalData()->SetUserGold(104);
    engine::NotificationCenter::getInstance()->postNotification("shop_099_msg");
    EXPECT_TRUE(revive->isVisible());
    // Once shown again, the dialog must have dropped its observer, or a later purchase would call
    // it again.
    EXPECT_EQ(engine::NotificationCenter::getInstance()->observerCount("shop_099_msg"), 0);
}

TEST_F(ReviveTest, AHiddenDialogLetsTouchesThrough) {
    PapawRebirth* revive = openRevive(0);
    revive->setVisible(false);
    // The same point is tapped hidden and then visible. The count below goes to 1 and stays there,
    // so swallowing touches depends on visibility and not on position.
    tapAt(engine::Vec2(40, 40));
    EXPECT_EQ(below->began, 1);
    revive->setVisible(true);
    tapAt(engine::Vec2(40, 40));
    EXPECT_EQ(below->began, 1);
}

} // namespace
} // namespace dialogtest
