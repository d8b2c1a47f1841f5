/*
 * Exercises the shop that sells packs of a skill for coins, from opening through buying, refusal
 * and closing. openShop sets the coins and an empty skill count, waits out the opening animation
 * and clears the records. A purchase is then judged by the coins and skills in GlobalData, the
 * copy in UserData, and the sounds and notifications it leaves. The later tests hide the shop
 * behind the free coins offer and check that it returns with fresh numbers.
 */
#include "DialogTestSupport.h"

#include "menus/PropertyLayer.h"
#include "menus/ViewAndWall.h"

#include "platform/SettingsStore.h"
#include "ui/AtlasLabel.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/TextLabel.h"

namespace dialogtest {
namespace {

// The fixture's skill 0 sells 1, 3 and 9 for 20, 50 and 120 coins.
class ShopTest : public DialogTest {
protected:
    // The skill type is chosen before create, so the shop opens for skill 0. The 0.3 s wait is
    // needed because the buttons ignore taps while "Add" runs.
    PropertyLayer* openShop(int coins) {
        GlobalData::sharedGlobalData()->SetUserGold(coins);
        GlobalData::sharedGlobalData()->SetXXSkillNum(0, 0);
        GlobalData::sharedGlobalData()->setBuySkillType(0);
        PropertyLayer* shop = PropertyLayer::create();
        EXPECT_NE(shop, nullptr);
        game->addChild(shop, PropertyLayer::kZOrder);
        runSeconds(0.3f); // "Add"
        posted();
        takeEffects();
        return shop;
    }

    static bool enabled(PropertyLayer* shop, const char* name) {
        auto* button = dynamic_cast<engine::Button*>(widgetOf(shop, name));
        return button && button->isEnabled();
    }

    static std::string labelText(engine::Node* root, const char* name) {
        auto* label = dynamic_cast<engine::AtlasLabel*>(widgetOf(root, name));
        // The placeholder text makes a wrong widget type fail the comparison with a readable
        // message and not a null access.
        return label ? label->getStringValue() : "(none)";
    }

    static int coins() { return GlobalData::sharedGlobalData()->GetUserGold(); }
    static int bombs() { return GlobalData::sharedGlobalData()->GetXXSkillNum(0); }
};

TEST_F(ShopTest, OffersThePacksThePlayerCanPay) {
    struct Case {
        int coins;
        bool pack1, pack2, pack3;
    };
    // 50 and 120 match a price exactly, so having just enough must enable the pack; 10 is below
    // the cheapest. The digits in the button names are pack sizes, not positions.
    for (const Case& c : {Case{10, false, false, false}, Case{30, true, false, false},
                          Case{50, true, true, false}, Case{120, true, true, true}}) {
        PropertyLayer* shop = openShop(c.coins);
        EXPECT_EQ(enabled(shop, "btn_buy_1"), c.pack1) << c.coins;
        EXPECT_EQ(enabled(shop, "btn_buy_3"), c.pack2) << c.coins;
        EXPECT_EQ(enabled(shop, "btn_buy_9"), c.pack3) << c.coins;
        EXPECT_EQ(labelText(shop, "AtlasLabel_coins"), std::to_string(c.coins));
        shop->removeFromParent();
    }
}

TEST_F(ShopTest, ShowsTheSkillsPacksAndItsLastNotice) {
    PropertyLayer* shop = openShop(30);
    EXPECT_EQ(labelText(shop, "AtlasLabel_1"), "20");
    EXPECT_EQ(labelText(shop, "AtlasLabel_3"), "50");
    EXPECT_EQ(labelText(shop, "AtlasLabel_9"), "120");
    auto* third = dynamic_cast<engine::ImageView*>(widgetOf(shop, "item_c"));
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->getTexturePath(), "UI/pack_9.png");
    EXPECT_FLOAT_EQ(third->getScale(), 0.7f);
    auto* notice = dynamic_cast<engine::TextLabel*>(widgetOf(shop, "item_text"));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getStringValue(), "Bombs clear a circle");
    EXPECT_FLOAT_EQ(notice->getFontSize(), 26.0f);
}

TEST_F(ShopTest, BuyingAPackPaysSetsTheCountAndCloses) {
    PropertyLayer* shop = openShop(30);
    // The counter runs on over the store's life, so the difference is compared. Exactly one commit
    // means that the skills and the 20 coins cannot be stored one without the other.
    const unsigned long commitsBefore = engine::SettingsStore::getInstance()->getCommitCount();
    tap(shop, "btn_buy_1");
    EXPECT_EQ(engine::SettingsStore::getInstance()->getCommitCount() - commitsBefore, 1u)
        << "the skills and their price reach the store together";
    EXPECT_EQ(coins(), 10);
    EXPECT_EQ(bombs(), 1);
    EXPECT_EQ(UserData::sharedUserData()->GetUserGold(), 10) << "stored in the player record";
    EXPECT_EQ(UserData::sharedUserData()->GetXXSkillNum(0), 1);
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"buy"});
    runSeconds(0.3f); // "Remove"
    EXPECT_EQ(posted(), std::vector<std::string>{"buy_xn_nnn_msg"});
    EXPECT_FALSE(isOnStage(shop));
}

TEST_F(ShopTest, RefusesAPackThePlayerCannotPay) {
    PropertyLayer* shop = openShop(30);
    // The coins fell after the buttons were set: the press reaches the purchase.
    GlobalData::sharedGlobalData()->SetUserGold(10);
    tap(shop, "btn_buy_1");
    // Called directly, past the buttons, to show that the purchase itself refuses. With 10 coins
    // even the cheapest pack at 20 is out of reach.
    EXPECT_FALSE(shop->sureBuy(2));
    runSeconds(0.5f);
    EXPECT_EQ(coins(), 10);
    EXPECT_EQ(bombs(), 0);
    EXPECT_TRUE(takeEffects().empty());
    EXPECT_TRUE(posted().empty());
    EXPECT_TRUE(isOnStage(shop)) << "the shop stays open";
}

TEST_F(ShopTest, ClosingPostsTheRefreshAsABuyDoes) {
    PropertyLayer* shop = openShop(30);
    // Taken before closing starts to move the widgets. With 30 coins the second tap could pay for
    // the 20-coin pack, so unchanged coins and a single "btn" show that it was ignored.
    const engine::Vec2 buy = centreOf(widgetOf(shop, "btn_buy_1"));
    tapAt(centreOf(widgetOf(shop, "item_btn_close")));
    tapAt(buy); // while closing
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"btn"});
    runSeconds(0.3f);
    EXPECT_EQ(posted(), std::vector<std::string>{"buy_xn_nnn_msg"});
    EXPECT_EQ(coins(), 30);
    EXPECT_FALSE(isOnStage(shop));
}

TEST_F(ShopTest, ButtonsWaitForTheOpeningAnimation) {
    GlobalData::sharedGlobalData()->SetUserGold(30);
    // Created by hand, because openShop would wait until the animation is over. The first tap must
    // do nothing; the same tap after 0.3 s buys, 30 - 20 = 10.
    PropertyLayer* shop = PropertyLayer::create();
    game->addChild(shop, PropertyLayer::kZOrder);
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"target"});
    tapAt(centreOf(widgetOf(shop, "btn_buy_1")));
    EXPECT_EQ(coins(), 30);
    runSeconds(0.3f);
    tap(shop, "btn_buy_1");
    EXPECT_EQ(coins(), 10);
}

TEST_F(ShopTest, TheFreeCoinsOfferHidesTheShopUntilItCloses) {
    setVideoReady(true);
    PropertyLayer* shop = openShop(30);
    ASSERT_TRUE(enabled(shop, "btn_coins"));
    EXPECT_TRUE(widgetOf(shop, "btn_add")->isVisible());
    tap(shop, "btn_coins");
    runSeconds(0.3f);
    EXPECT_EQ(posted(), std::vector<std::string>{"create_shop_layer"});
    // The root widget is hidden, not the shop node: the offer is a child of the shop and would
    // vanish with it.
    EXPECT_FALSE(shop->getRootWidget()->isVisible());
    auto* offer = dynamic_cast<ViewAndWall*>(shop->getChildByTag(ViewAndWall::kLayerTag));
    ASSERT_NE(offer, nullptr);

    GlobalData::sharedGlobalData()->SetUserGold(500); // earned meanwhile
    tap(offer, "btn_close");
    runSeconds(0.5f);
    EXPECT_EQ(posted(), (std::vector<std::string>{"free_coins_close_msg", "shop_close_msg"}));
    EXPECT_FALSE(isOnStage(offer));
    EXPECT_TRUE(shop->getRootWidget()->isVisible());
    // The shop must read the coins again when the offer closes. The 500 earned meanwhile enable
    // the largest pack, and buying it leaves 500 - 120 = 380.
    EXPECT_EQ(labelText(shop, "AtlasLabel_coins"), "500");
    EXPECT_TRUE(enabled(shop, "btn_buy_9"));
    tap(shop, "btn_buy_9");
    EXPECT_EQ(bombs(), 9);
    EXPECT_EQ(coins(), 380);
}

TEST_F(ShopTest, ACoinPackBoughtWhileHiddenShowsTheShopAgain) {
    setHasOffer(true);
    PropertyLayer* shop = openShop(0);
    tap(shop, "btn_coins");
    runSeconds(0.3f);
    ASSERT_FALSE(shop->getRootWidget()->isVisible());
    GlobalData::sharedGlobalData()->SetUserGold(100);
    // The offer is still open here; the purchase notification alone must bring the shop back. Its
    // 100 coins then cover the 50-coin pack.
    engine::NotificationCenter::getInstance()->postNotification("shop_099_msg");
    runSeconds(0.3f);
    EXPECT_TRUE(shop->getRootWidget()->isVisible());
    EXPECT_EQ(labelText(shop, "AtlasLabel_coins"), "100");
    EXPECT_TRUE(enabled(shop, "btn_buy_3"));
}

TEST_F(ShopTest, WithoutVideoOrOffersTheCoinsButtonIsOff) {
    // Neither a video nor an offer is announced here, so the fixture's starting state must leave
    // the button off and the "btn_add" widget hidden.
    PropertyLayer* shop = openShop(30);
    EXPECT_FALSE(enabled(shop, "btn_coins"));
    EXPECT_FALSE(widgetOf(shop, "btn_add")->isVisible());
}

} // namespace
} // namespace dialogtest
