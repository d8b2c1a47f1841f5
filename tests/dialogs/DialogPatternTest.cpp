#include "DialogTestSupport.h"

#include "menus/BubbleGuidence.h"
#include "menus/BubblePraise.h"
#include "menus/BubbleStopGame.h"
#include "menus/BubbleVictory.h"
#include "menus/MenuEx.h"
#include "menus/PapawRebirth.h"
#include "menus/PropertyLayer.h"
#include "menus/UIUtil.h"
#include "menus/ViewAndWall.h"

#include "core/Layer.h"
#include "core/Sprite.h"
#include "ui/LayoutReader.h"
#include "ui/MenuItemSprite.h"

#include <functional>

namespace dialogtest {
namespace {

class DialogPatternTest : public DialogTest {};

// The limit is 20 units on either axis, in both directions: 19 across and 5 up still counts as a
// press, while 20 on one axis alone is already a drag.
TEST_F(DialogPatternTest, ALevelNodeFiresOnlyWhenTheFingerDidNotDrag) {
    struct Case {
        float dx, dy;
        bool fires;
    };
    for (const Case& c : {Case{19, 5, true}, Case{0, 0, true}, Case{-19, -5, true},
                          Case{20, 0, false}, Case{0, 20, false}, Case{-20, 3, false}}) {
        int fired = 0;
        engine::Sprite* normal = engine::Sprite::create("UI/digits.png");
        engine::Sprite* pressed = engine::Sprite::create("UI/digits.png");
        engine::MenuItemSprite* item = UIUtil::sharedUIUtil()->createMenuItemSprite(
            normal, pressed, [&fired](engine::MenuItem*) { ++fired; });
        // The pressed picture is shrunk and shifted by 5 percent of 264 x 32, that is by (13.2,
        // 1.6).
        EXPECT_FLOAT_EQ(pressed->getScale(), 0.92f);
        EXPECT_EQ(pressed->getPosition(), engine::Vec2(0.05f * 264, 0.05f * 32));
        MenuEx* menu = MenuEx::create();
        menu->addChild(item);
        item->setPosition(engine::Vec2(360, 640));
        scene->addChild(menu, 10);
        // Starting 10 units off the centre, against the direction of the drag, keeps the finger on
        // the item all the way: for dy 20 it goes from y 630 to 650 around 640. A press that does
        // not fire is then due to the distance and not to leaving the item.
        const engine::Vec2 start(360, 640 - (c.dy > 0 ? 10 : -10));
        const engine::Vec2 end(start.x + c.dx, start.y + c.dy);
        touch(engine::TouchPhase::Began, start);
        touch(engine::TouchPhase::Moved, end);
        touch(engine::TouchPhase::Ended, end);
        EXPECT_EQ(fired, c.fires ? 1 : 0) << c.dx << ", " << c.dy;
        EXPECT_FALSE(item->isSelected()) << "back to its normal picture";
        // The next round adds a menu at the same place, and this one's callback refers to a
        // counter that ends with the round.
        menu->removeFromParent();
    }
}

TEST_F(DialogPatternTest, EachDialogOpensWithItsSound) {
    struct Case {
        const char* dialog;
        std::function<engine::Node*()> make;
        std::vector<std::string> effects;
    };
    GlobalData::sharedGlobalData()->setCurrentGainScoreandStar(100, 0);
    UserData::sharedUserData()->currentLevel = 1;
    // The dialogs are made by functions so that each one is built only when its turn comes. An
    // empty list means that the dialog has to open without a sound.
    const std::vector<Case> cases = {
        {"shop", [] { return PropertyLayer::create(); }, {"target"}},
        {"pause", [] { return BubbleStopGame::create(); }, {"target"}},
        {"free coins", [] { return ViewAndWall::create(); }, {"target"}},
        {"win",
         [] {
             // Win and lose are the same class, told apart by this flag. It is set inside the
             // function, right before the dialog is made; set while the table is built, the later
             // value would hold for both cases.
             GlobalData::sharedGlobalData()->setGameWin(true);
             return BubbleVictory::create();
         },
         {"target", "win"}},
        {"lose",
         [] {
             GlobalData::sharedGlobalData()->setGameWin(false);
             return BubbleVictory::create();
         },
         {"target", "lose"}},
        {"revive", [] { return PapawRebirth::create(); }, {}},
        {"rate", [] { return BubblePraise::create(); }, {}},
        {"tutorial", [] { return BubbleGuidence::create(); }, {}},
    };
    for (const Case& c : cases) {
        engine::Node* dialog = c.make();
        ASSERT_NE(dialog, nullptr) << c.dialog;
        game->addChild(dialog, 30);
        runFrames(2);
        // Reading the effects also empties the record, so each dialog is compared with its own
        // sounds only, in the order they were played.
        EXPECT_EQ(takeEffects(), c.effects) << c.dialog;
        dialog->removeFromParent();
        runSeconds(0.1f); // the sound control starts one file at most every 69 ms
    }
}

TEST_F(DialogPatternTest, TheBackdropDarkensTheWholeScreenAroundACentredColumn) {
    // A tablet shows 960 x 1280 units; the in-game layer stands on the column, 120 in.
    engine::Director* director = engine::Director::getInstance();
    // With the height fixed at 1280 the scale is 2048 / 1280 = 1.6, and 1536 / 1.6 = 960 units are
    // visible across. The column of 720 leaves (960 - 720) / 2 = 120 on each side.
    director->setFrameSize(1536, 2048);
    director->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::FixedHeight);
    ASSERT_FLOAT_EQ(director->getVisibleSize().width, 960.0f);
    game->setPositionX(120.0f);
    BubbleStopGame* pause = BubbleStopGame::create();
    ASSERT_NE(pause, nullptr);
    game->addChild(pause, BubbleStopGame::kZOrder);
    engine::LayerColor* backdrop = nullptr;
    for (engine::Node* child : pause->getChildren()) {
        if (auto* layer = dynamic_cast<engine::LayerColor*>(child)) {
            backdrop = layer;
        }
    }
    ASSERT_NE(backdrop, nullptr);
    const engine::Size size = backdrop->getContentSize();
    // Both corners are compared in world coordinates because the dialog moves with the game layer.
    // In that layer's own coordinates the backdrop has to reach from x -120 to 840; one of the
    // column's size would leave both sides bright.
    const engine::Vec2 low = backdrop->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 high = backdrop->convertToWorldSpace(engine::Vec2(size.width, size.height));
    EXPECT_LE(low.x, 0.0f);
    EXPECT_LE(low.y, 0.0f);
    EXPECT_GE(high.x, 960.0f);
    EXPECT_GE(high.y, 1280.0f);
}

TEST_F(DialogPatternTest, ADialogWhoseLayoutIsMissingIsNotMade) {
    engine::FileUtils::getInstance()->setAssetRoot(dataFolder); // no layouts there
    // Purged after the root has changed, so that no layout read earlier can stand in for a missing
    // one.
    engine::LayoutReader::getInstance()->purge();
    testing_support::LogCapture log;
    // A failed set-up has to come back as null from create(), so callers must check the result
    // before adding it to a layer.
    EXPECT_EQ(PropertyLayer::create(), nullptr);
    EXPECT_EQ(BubbleStopGame::create(), nullptr);
    EXPECT_EQ(BubbleVictory::create(), nullptr);
    EXPECT_EQ(PapawRebirth::create(), nullptr);
    EXPECT_EQ(BubblePraise::create(), nullptr);
    EXPECT_EQ(ViewAndWall::create(), nullptr);
    EXPECT_EQ(BubbleGuidence::create(), nullptr);
    EXPECT_TRUE(log.contains("UI/Paused_UI.ExportJson"));
}

TEST_F(DialogPatternTest, ALayoutWithoutItsAnimationsNeitherLocksNorStrandsTheDialog) {
    const std::string root = dataFolder + "/assets";
    std::filesystem::create_directories(root + "/UI");
    // The smallest layout that can still be closed: three buttons, but no animations, no sliders
    // and no panel.
    testing_support::writeFile(root + "/UI/Paused_UI.ExportJson", R"({"version": 1, "root": {
        "type": "Panel", "name": "pause_root", "size": [720, 1280], "children": [
          {"type": "Button", "name": "btn_menu", "position": [200, 500], "size": [120, 80]},
          {"type": "Button", "name": "btn_restart", "position": [360, 500], "size": [120, 80]},
          {"type": "Button", "name": "btn_resume", "position": [520, 500], "size": [120, 80]}]}})");
    engine::FileUtils::getInstance()->setAssetRoot(root);
    testing_support::LogCapture log;
    BubbleStopGame* pause = BubbleStopGame::create();
    ASSERT_NE(pause, nullptr);
    pause->setGameLayer(game);
    game->addChild(pause, BubbleStopGame::kZOrder);
    runFrames(1);
    // Drops the notifications of the opening, so that the comparison below sees only what the tap
    // posts.
    posted();
    tap(pause, "btn_resume"); // works without "Add", closes without "Remove"
    EXPECT_EQ(posted(), std::vector<std::string>{"pause_continue_msg"});
    // The dialog may already be freed here; isOnStage() only compares the pointer with the nodes
    // in the scene.
    EXPECT_FALSE(isOnStage(pause));
    EXPECT_TRUE(log.contains("Remove"));
}

TEST_F(DialogPatternTest, AFingerLeavingAButtonOnlyScalesItBack) {
    BubbleStopGame* pause = BubbleStopGame::create();
    game->addChild(pause, BubbleStopGame::kZOrder);
    // The opening animation has to end first, as a button does not act while it runs.
    runSeconds(0.3f);
    posted();
    engine::Widget* menu = widgetOf(pause, "btn_menu");
    touch(engine::TouchPhase::Began, centreOf(menu));
    runSeconds(0.1f);
    EXPECT_FLOAT_EQ(menu->getScale(), 0.8f);
    // Far outside the button, so the finger is lifted elsewhere: the scale goes from 0.8 back to 1
    // and nothing is posted.
    touch(engine::TouchPhase::Moved, engine::Vec2(20, 20));
    touch(engine::TouchPhase::Ended, engine::Vec2(20, 20));
    runSeconds(0.1f);
    EXPECT_FLOAT_EQ(menu->getScale(), 1.0f);
    EXPECT_TRUE(posted().empty());
    EXPECT_TRUE(isOnStage(pause));
}

} // namespace
} // namespace dialogtest
