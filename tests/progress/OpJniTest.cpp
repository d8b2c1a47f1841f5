/*
 * Tests the bridge between the game and the Java side in both directions. Outgoing calls are
 * recorded in `calls` and answered natively, so a test can compare method names and arguments or
 * take the answers away. Incoming ones, a finished purchase and a coin reward, are called directly
 * and judged by the gold, the running scene and the pending free revive. The fixture therefore
 * puts a scene on stage first and replaces the reward popup with a plain node that it counts.
 */
#include "ProgressTestSupport.h"
#include "progress/LateResurrectionTarget.h"

#include "core/Layer.h"
#include "core/Scene.h"

namespace {

using progresstest::ProgressTest;

/// Stands in for the in-game layer: counts revives.
class RevivableLayer : public engine::Layer, public LateResurrectionTarget {
public:
    static RevivableLayer* create() {
        auto* node = new RevivableLayer();
        return autoreleaseCreated(node, node->init());
    }
    void lateGameResurrection() override { ++revives; }
    // isRunning() is true only within a running scene, so a layer that was merely created does not
    // count as a game in progress.
    bool isOnStage() const override { return isRunning(); }
    int revives = 0;
};

class OpJniTest : public ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        // The lambda holds the fixture's address. ProgressTest::TearDown installs an empty
        // factory, so it is not called after the fixture is gone.
        OpJni::setCoinsRewardPopupFactory([this] {
            ++popupsMade;
            return engine::Node::create();
        });
        GlobalData::sharedGlobalData(); // a first run, as at launch
        // Making the globals on a first run reports an unlock event. Clearing it lets the tests
        // count calls from zero.
        calls.clear();
    }

    /// An in-game layer on stage, under a layer of the running scene.
    RevivableLayer* addGameLayer() {
        // The game is a grandchild of the scene, so the search for a layer to revive has to look
        // below the scene's direct children.
        engine::Node* sceneLayer = engine::Layer::create();
        scene->addChild(sceneLayer);
        RevivableLayer* game = RevivableLayer::create();
        sceneLayer->addChild(game);
        return game;
    }

    engine::Scene* scene = nullptr;
    int popupsMade = 0;
};

TEST_F(OpJniTest, EveryCallReachesItsJavaMethod) {
    struct Case {
        void (*call)();
        std::vector<std::string> methods;
    };
    // The right-hand names are those of the Java methods and are matched by text, so their
    // spelling has to stay even where it looks odd. hiddenNativeAd makes two calls, and their
    // order is part of the check.
    const Case cases[] = {
        {OpJni::callBegin, {"showLaunchAd"}},
        {OpJni::callToMarket, {"callViewInMarket"}},
        {OpJni::callShare, {"callShare"}},
        {OpJni::hiddenBanner, {"hideBanner"}},
        {OpJni::callVideoPlay, {"callVideoPlay"}},
        {OpJni::hiddenNativeAd, {"concealNativeAd", "hideBanner"}},
        {OpJni::callOfferWall, {"callOferrwallPlay"}},
        {OpJni::toaWakenCoin, {"callOnRewardAwaken"}},
        {OpJni::callStartRewardAwaken, {"callStartRewardAwaken"}},
        {OpJni::showGiftAd, {"getGiftAd"}},
        {OpJni::mustbeShowInterstitial, {"InterstitialForNecessary"}},
    };
    for (const Case& c : cases) {
        calls.clear();
        c.call();
        EXPECT_EQ(calledMethods(), c.methods) << c.methods.front();
    }
    calls.clear();
    // These three return an answer and so do not fit the table's void function pointer. The
    // simulated device says yes to every question, hence the true values.
    EXPECT_TRUE(OpJni::callOnBackPressed());
    EXPECT_TRUE(OpJni::isNativeAdsAvailable());
    EXPECT_TRUE(OpJni::hasOffer());
    EXPECT_EQ(calledMethods(),
              (std::vector<std::string>{"callOnBackPressed", "usableNativeAds", "hasOffer"}));
}

TEST_F(OpJniTest, UnansweredCallsAreSkippedWithFalse) {
    // With no answers registered a call cannot reach Java. It must then return quietly with false,
    // or with 0 where the result is a number.
    engine::JniAccess::removeAllNativeAnswers();
    OpJni::callBegin();
    EXPECT_FALSE(OpJni::callOnBackPressed());
    EXPECT_FALSE(OpJni::isNativeAdsAvailable());
    EXPECT_FALSE(OpJni::hasOffer());
    EXPECT_EQ(OpJni::onEvent("into_pause", "into_pause", 1), 0);
    EXPECT_FALSE(OpJni::callIsVideoReady()) << "false before any answer";
}

TEST_F(OpJniTest, VideoReadyGivesTheLastAnswerWhenJavaCannotBeAsked) {
    const engine::JniMethod method{OpJni::kMainClass, "callIsVideoReady", "()Z"};
    // The sequence goes through both values: true is kept once the answer is removed, then a new
    // answer of false replaces it and is kept in turn. A fixed fallback would fail one of the two
    // halves.
    EXPECT_TRUE(OpJni::callIsVideoReady());
    engine::JniAccess::removeNativeAnswer(method);
    EXPECT_TRUE(OpJni::callIsVideoReady());
    answer(method, engine::JniValue(false));
    EXPECT_FALSE(OpJni::callIsVideoReady());
    engine::JniAccess::removeNativeAnswer(method);
    EXPECT_FALSE(OpJni::callIsVideoReady());
    EXPECT_FALSE(OpJni::_isVideoReady);
}

TEST_F(OpJniTest, EventsCarryTheirThreeArguments) {
    OpJni::onEvent("into_level", "level_id", 17);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arguments, (std::vector<engine::JniArgument>{"into_level", "level_id", 17}));
}

TEST_F(OpJniTest, PaySuccFulfilsThePurchase) {
    OpJni::paySucc("fizzarc.volley.burst.coins3");
    // A first run starts with 300 gold and this product adds 1300. The unknown product that
    // follows adds nothing, so the total stays at 1600.
    EXPECT_EQ(GlobalData::sharedGlobalData()->GetUserGold(), 300 + 1300);
    OpJni::paySucc("fizzarc.volley.burst.unknown");
    EXPECT_EQ(GlobalData::sharedGlobalData()->GetUserGold(), 300 + 1300);
}

TEST_F(OpJniTest, ARewardOfNoCoinsChangesNothing) {
    // A marker value: if a refused reward stored its amount, or reset it to 0, the 25 would be
    // gone at the end.
    OpJni::_coinsReward = 25;
    const auto before = storedValues();
    for (int coins : {0, -1, -500, INT_MIN}) {
        OpJni::coinsReward(coins);
    }
    EXPECT_EQ(popupsMade, 0);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(OpJni::_coinsReward, 25);
    EXPECT_EQ(storedValues(), before);
    EXPECT_EQ(GlobalData::sharedGlobalData()->GetUserGold(), 300);
}

TEST_F(OpJniTest, ARewardShowsThePopupOnTop) {
    OpJni::coinsReward(50);
    EXPECT_EQ(OpJni::_coinsReward, 50);
    ASSERT_EQ(popupsMade, 1);
    // No game layer was added in this test, so the popup is the scene's only child and must hang
    // directly under it.
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(scene->getChildren()[0]->getZOrder(), OpJni::kCoinsRewardPopupZOrder);
    EXPECT_EQ(GlobalData::sharedGlobalData()->GetUserGold(), 300) << "the popup credits";
}

TEST_F(OpJniTest, APendingFreeReviveRevivesInsteadOfPaying) {
    RevivableLayer* game = addGameLayer();
    GlobalData::sharedGlobalData()->setfreeFuhuo(true);
    OpJni::coinsReward(50);
    EXPECT_EQ(game->revives, 1);
    EXPECT_FALSE(GlobalData::sharedGlobalData()->getfreeFuhuo());
    EXPECT_EQ(popupsMade, 0);
    // The reward was spent on the revive, so no amount is left over for a popup to credit.
    EXPECT_EQ(OpJni::_coinsReward, 0);
    OpJni::coinsReward(50); // no revive is pending any more
    EXPECT_EQ(game->revives, 1);
    EXPECT_EQ(popupsMade, 1);
}

TEST_F(OpJniTest, APendingReviveWithoutAGameStaysPending) {
    GlobalData::sharedGlobalData()->setfreeFuhuo(true);
    // With a revive pending but no game to revive, the reward neither opens the popup nor uses up
    // the revive.
    OpJni::coinsReward(50);
    EXPECT_TRUE(GlobalData::sharedGlobalData()->getfreeFuhuo());
    EXPECT_EQ(popupsMade, 0);
    // A game layer that is not on stage is not enough either.
    RevivableLayer* offStage = RevivableLayer::create();
    ASSERT_NE(offStage, nullptr);
    // The layer exists but was never added to the scene, so isOnStage() is false and the result
    // must be the same as with no layer at all.
    OpJni::coinsReward(50);
    EXPECT_EQ(offStage->revives, 0);
    EXPECT_TRUE(GlobalData::sharedGlobalData()->getfreeFuhuo());
    EXPECT_EQ(popupsMade, 0);
}

} // namespace
