/*
 * Covers three dialogs that reward or ask something of the player: the rating request, the free
 * coins offer and the coins reward popup. The rating tests look at the settings store and at the
 * call that leads the game on. The offer test follows platform calls, notifications and the
 * delegate's tags. The reward tests send coins in through OpJni::coinsReward and check the total
 * in different scenes: level map, running game, or neither. Totals are kept in both GlobalData and
 * UserData, and some tests compare the two.
 */
#include "DialogTestSupport.h"

#include "menus/BubblePraise.h"
#include "menus/PapawGoldsLayer.h"
#include "menus/ViewAndWall.h"

#include "core/Sprite.h"
#include "render/LabelAtlas.h"
#include "ui/Button.h"

namespace dialogtest {
namespace {

class RateTest : public DialogTest {
protected:
    // The win flag must be set before create, because it decides whether the "rate" or the
    // "reborn" part is visible.
    BubblePraise* openRate(bool won) {
        GlobalData::sharedGlobalData()->setGameWin(won);
        BubblePraise* rate = BubblePraise::create(game);
        EXPECT_NE(rate, nullptr);
        game->addChild(rate, BubblePraise::kZOrder, BubblePraise::kDialogTag);
        runFrames(1);
        takeCalls();
        return rate;
    }
    static engine::SettingsStore* store() { return engine::SettingsStore::getInstance(); }
};

TEST_F(RateTest, EachChoiceStoresItsLevelAndLeadsOn) {
    struct Case {
        bool won;
        const char* button;
        bool levelStored;
        int storedLevel; ///< "HAVE_RATE_LEVEL" before (when stored)
        int expectedLevel;
        bool rated;
        const char* gameCall;
        float closesAfter;
    };
    // With no level stored, rating gives 12 and closing gives 11; rating from 8 and closing from
    // 11 both give 16. Only rating after a lost game calls GameResurrection. Closing after a loss
    // calls toWinlayer, just as a win does.
    for (const Case& c : {Case{false, "btn_rate", false, 0, 12, true, "GameResurrection", 1.0f},
                          Case{true, "btn_rate", true, 8, 16, true, "toWinlayer", 1.0f},
                          Case{true, "btn_close", false, 0, 11, false, "toWinlayer", 0.0f},
                          Case{false, "btn_close", true, 11, 16, false, "toWinlayer", 0.0f}}) {
        store()->setBoolForKey("HAVE_RATE", false);
        if (c.levelStored) {
            store()->setIntegerForKey("HAVE_RATE_LEVEL", c.storedLevel);
        } else {
            // An unset key: a fresh store for this case.
            engine::SettingsStore::destroyInstance();
            for (const auto& entry : std::filesystem::directory_iterator(dataFolder)) {
                // rfind with position 0 tests for a prefix, so files that SQLite keeps beside the
                // database, such as a "-wal" file, are deleted too.
                if (entry.path().filename().string().rfind("settings.sqlite", 0) == 0) {
                    std::filesystem::remove(entry.path());
                }
            }
            ASSERT_FALSE(store()->hasKey("HAVE_RATE_LEVEL"));
        }
        game->calls.clear();
        BubblePraise* rate = openRate(c.won);
        EXPECT_EQ(widgetOf(rate, "rate")->isVisible(), c.won);
        EXPECT_EQ(widgetOf(rate, "reborn")->isVisible(), !c.won);
        tapAt(centreOf(widgetOf(rate, c.button)));
        // Long enough for the choice to be stored, but well short of the second that rating waits
        // before it leads on. Closing has no such delay and must be done by now.
        runSeconds(0.15f);
        EXPECT_EQ(store()->getIntegerForKey("HAVE_RATE_LEVEL", -1), c.expectedLevel) << c.button;
        EXPECT_EQ(store()->getBoolForKey("HAVE_RATE", false), c.rated) << c.button;
        if (c.closesAfter > 0) {
            EXPECT_EQ(takeCalls(), std::vector<std::string>{"callViewInMarket"});
            EXPECT_TRUE(game->calls.empty()) << "rating leads on a second later";
            runSeconds(c.closesAfter);
        }
        EXPECT_EQ(game->calls, std::vector<std::string>{c.gameCall})
            << c.button << (c.won ? " won" : " lost");
        EXPECT_FALSE(isOnStage(rate));
    }
}

class FreeCoinsOfferTest : public DialogTest {};

TEST_F(FreeCoinsOfferTest, AReadyVideoWorksWhileTheMissingOfferWallIsOff) {
    setVideoReady(true);
    setHasOffer(false);
    // The offer receives this object's address, so it has to stay alive until the offer has closed
    // at the end of the test.
    RecordingHost host;
    ViewAndWall* offer = ViewAndWall::create();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getTag(), ViewAndWall::kLayerTag);
    offer->setDelegate(&host);
    scene->addChild(offer, ViewAndWall::kZOrder);
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"hideBanner"});
    runSeconds(0.3f);
    // With no offer available this tap must make no platform call, while the video button works on
    // every tap.
    tap(offer, "btn_offer");
    EXPECT_TRUE(takeCalls().empty());
    tap(offer, "btn_free");
    tap(offer, "btn_free");
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"callVideoPlay", "callVideoPlay"}))
        << "it stays open";
    posted();
    tap(offer, "btn_close");
    runSeconds(0.3f);
    // The order counts here: the offer's own closing message comes before the shop's.
    EXPECT_EQ(posted(), (std::vector<std::string>{"free_coins_close_msg", "shop_close_msg"}));
    EXPECT_EQ(host.tags, std::vector<int>{ViewAndWall::kCloseTag});
    EXPECT_FALSE(isOnStage(offer));
}

class CoinsRewardTest : public DialogTest {
protected:
    void SetUp() override {
        // OpJni::coinsReward shows its popup through what is installed here, so this must happen
        // before a test sends a reward.
        DialogTest::SetUp();
        PapawGoldsLayer::installAsCoinsRewardPopup();
    }

    // Searches the scene's direct children and returns null when no popup is there, which the
    // tests also use to see that it has gone.
    PapawGoldsLayer* popup() const {
        for (engine::Node* child : scene->getChildren()) {
            if (auto* found = dynamic_cast<PapawGoldsLayer*>(child)) {
                return found;
            }
        }
        return nullptr;
    }

    /// The running scene becomes a menu scene showing the level map.
    FakeLevelMap* showMenuScene() {
        // The game layer is taken out first, so the scene no longer counts as a running game. The
        // returned map belongs to the scene.
        sceneLayer->removeFromParent();
        engine::Layer* menu = engine::Layer::create();
        scene->addChild(menu, 0, 42);
        FakeLevelMap* map = FakeLevelMap::create();
        menu->addChild(map, 0, 40);
        return map;
    }

    static int coins() { return GlobalData::sharedGlobalData()->GetUserGold(); }
};

TEST_F(CoinsRewardTest, OnTheLevelMapCreditsOnceShowsTheAmountAndGoes) {
    FakeLevelMap* map = showMenuScene();
    GlobalData::sharedGlobalData()->SetUserGold(7);
    OpJni::coinsReward(50);
    PapawGoldsLayer* shown = popup();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getZOrder(), OpJni::kCoinsRewardPopupZOrder);
    tapAt(engine::Vec2(360, 640));
    runSeconds(0.9f);
    // 7 + 50 = 57. The tap during the popup must not credit the reward a second time.
    EXPECT_EQ(coins(), 57);
    EXPECT_EQ(map->flushes, 1);
    bool amountShown = false;
    // A std::function is needed because the search calls itself through the captured name for each
    // child. It walks the whole tree, so the label may sit at any depth.
    std::function<void(engine::Node*)> look = [&](engine::Node* node) {
        if (auto* label = dynamic_cast<engine::LabelAtlas*>(node)) {
            // The label's text has a ':' before the amount, so 50 coins read ":50".
            amountShown = amountShown || label->getString() == ":50";
        }
        for (engine::Node* child : node->getChildren()) {
            look(child);
        }
    };
    look(shown);
    EXPECT_TRUE(amountShown);
    engine::Sprite* board = nullptr;
    for (engine::Node* child : shown->getChildren()) {
        // Keeps the first sprite among the children and ignores later ones.
        board = board ? board : dynamic_cast<engine::Sprite*>(child);
    }
    ASSERT_NE(board, nullptr);
    // The point handed over is in the board's own coordinates, where half its size is the middle
    // whatever its anchor.
    const engine::Vec2 boardCentre = board->convertToWorldSpace(
        engine::Vec2(board->getContentSize().width * 0.5f, board->getContentSize().height * 0.5f));
    EXPECT_NEAR(boardCentre.x, 360.0f, 0.01f)
        << "the reward board sits at the centre of the screen";
    EXPECT_NEAR(boardCentre.y, 640.0f, 0.01f);
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"buy"});
    tapAt(engine::Vec2(100, 100));
    EXPECT_EQ(below->began, 0) << "touches are swallowed while it shows";
    // About 4.9 s after the reward the popup must have removed itself, with the total still at 57
    // in both places.
    runSeconds(4.0f);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(coins(), 57);
    EXPECT_EQ(UserData::sharedUserData()->GetUserGold(), 57);
}

TEST_F(CoinsRewardTest, InAGameTheDisplayIsRefreshed) {
    GlobalData::sharedGlobalData()->SetUserGold(0);
    OpJni::coinsReward(30);
    runSeconds(0.6f);
    EXPECT_EQ(coins(), 30);
    // In a running game the coin display is refreshed through the game layer, where on the level
    // map it was the map's flush that was counted.
    EXPECT_EQ(game->calls, std::vector<std::string>{"refreshGold"});
}

TEST_F(CoinsRewardTest, CoinsEarnedDuringTheLoadingScreenAreKept) {
    sceneLayer->removeFromParent(); // neither a game nor the menus
    GlobalData::sharedGlobalData()->SetUserGold(5);
    OpJni::coinsReward(40);
    // Checked without running a frame: with neither scene present the coins, 5 + 40, must be
    // credited within the call itself.
    EXPECT_EQ(coins(), 45);
}

TEST_F(CoinsRewardTest, ARewardStopsAtTheMostCoinsAnIntHolds) {
    sceneLayer->removeFromParent();
    GlobalData::sharedGlobalData()->SetUserGold(199);
    // 199 + 2147483647 does not fit in an int. The total has to stop at the maximum, in the player
    // record too.
    OpJni::coinsReward(2147483647);
    EXPECT_EQ(coins(), 2147483647) << "never wrapped into a debt";
    EXPECT_EQ(UserData::sharedUserData()->GetUserGold(), 2147483647);
}

TEST_F(CoinsRewardTest, TwoRewardsInQuickSuccessionAreBothCredited) {
    GlobalData::sharedGlobalData()->SetUserGold(0);
    OpJni::coinsReward(50);
    // After two frames the first popup is still at its start, so the second reward arrives while
    // it shows. Both must count: 50 + 20 = 70.
    runFrames(2);
    OpJni::coinsReward(20);
    runSeconds(0.6f);
    EXPECT_EQ(coins(), 70);
}

} // namespace
} // namespace dialogtest
