// The level map: its bars, where it opens, which taps it takes and its top bar.

#include "LogCapture.h"
#include "MenuSceneTestSupport.h"

#include "data/UiConfig.h"
#include "render/LabelTTF.h"

#include <filesystem>

namespace menutest {
namespace {

// Checks the level map at three depths: single bars built on their own, the static calculation of
// the opening offset, and a whole map driven by touches, keys and notifications. Tests that depend
// on the player's progress write the record before they open the menu scene, because the opening
// row follows from the unlocked and current levels. From a level number, barItem leads to the item
// to tap, which exists only while the table holds a cell for that row. Levels count from 1 and
// table rows from 0, hence the shifts by one.
class LevelMapTest : public MenuSceneTest {
protected:
    /// A player who has unlocked `unlocked` levels; stars and scores as given for the first ones.
    void givePlayer(int unlocked, const std::vector<std::pair<int, int>>& starsAndScores = {}) {
        UserData* record = UserData::sharedUserData();
        record->SetUnlockLevel(unlocked, true);
        // Entry 0 belongs to level 1. Levels past the end of the list are not written, so a test
        // that passes no list sets the unlocked level alone.
        for (size_t i = 0; i < starsAndScores.size(); ++i) {
            record->SetLevelStarNum(static_cast<int>(i) + 1, starsAndScores[i].first);
            record->SetLevelScore(static_cast<int>(i) + 1, starsAndScores[i].second);
        }
    }
    EnterLayer* openMap() {
        OnlyScene* menu = openMenuScene(OnlyScene::kShowLevelMap);
        return menu ? menu->getLevelMap() : nullptr;
    }
    /// The item of a level's bar while its row has a cell; null otherwise.
    static engine::MenuItem* barItem(EnterLayer* map, int level) {
        engine::TableViewCell* cell =
            map->getTableView()->cellAtIndex(static_cast<unsigned>(level - 1));
        // A missing cell is a normal answer here: tests use the null to show that a distant row
        // has no bar.
        if (!cell || cell->getChildren().empty()) {
            return nullptr;
        }
        auto* bar = dynamic_cast<TollgateSprite*>(cell->getChildren().front());
        return bar ? bar->getItem() : nullptr;
    }
};

/// What one face of a bar shows.
struct Face {
    std::string picture;
    int gold = 0;
    int grey = 0;
    std::vector<std::string> texts;
};

// Looks at direct children only and sorts them by type: sprites count as stars when their texture
// is one of the two star pictures, atlas labels add their text in child order. Other children are
// ignored.
Face faceOf(engine::Node* picture) {
    Face face;
    face.picture = static_cast<engine::Sprite*>(picture)->getTexturePath();
    for (engine::Node* child : picture->getChildren()) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) {
            // The comparison adds 1 or 0, so a sprite with another picture changes neither count.
            face.gold += sprite->getTexturePath() == TollgateSprite::kStarEarned;
            face.grey += sprite->getTexturePath() == TollgateSprite::kStarNotEarned;
        } else if (auto* label = dynamic_cast<engine::LabelAtlas*>(child)) {
            face.texts.push_back(label->getString());
        }
    }
    return face;
}

// For an unlocked bar the counts and texts hold for each face separately. For a locked bar, grey
// counts the stars on the item itself and both faces must have none.
struct BarCase {
    int level;
    bool locked;
    int gold;
    int grey;
    std::vector<std::string> texts; ///< number, best score
};

TEST_F(LevelMapTest, BarsShowLockStarsNumberAndBestScoreAsTheRecordHasThem) {
    startEngine();
    // Levels 1 to 4 get falling star counts, so the cases cover 3, 2, 1 and 0 gold stars. Level 5
    // is the first locked one.
    givePlayer(4, {{3, 1200}, {2, 870}, {1, 95}, {0, 0}});
    const int levels = UiConfig::getInstance()->levelCount;
    // The expected values rest on 100 levels: the last case uses this count as its level number.
    ASSERT_EQ(levels, 100);
    const BarCase cases[] = {
        {1, false, 3, 0, {"1", "1200"}},
        {2, false, 2, 1, {"2", "870"}},
        {3, false, 1, 2, {"3", "95"}},
        {4, false, 0, 3, {"4", "0"}},
        {5, true, 0, 3, {}},
        {levels, true, 0, 0, {}}, // the last level: the lock alone
    };
    for (const BarCase& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        TollgateSprite* bar = TollgateSprite::create(c.level, levels, {});
        ASSERT_NE(bar, nullptr);
        auto* item = dynamic_cast<engine::MenuItemSprite*>(bar->getItem());
        ASSERT_NE(item, nullptr);
        // Level 5, for example, carries tag 6005.
        EXPECT_EQ(item->getTag(), 6000 + c.level);
        EXPECT_EQ(item->isEnabled(), !c.locked);
        const std::string picture =
            c.locked ? TollgateSprite::kLockedPicture : TollgateSprite::kUnlockedPicture;
        Face normal = faceOf(item->getNormalImage());
        Face pressed = faceOf(item->getSelectedImage());
        EXPECT_EQ(normal.picture, picture);
        EXPECT_EQ(pressed.picture, picture);
        if (c.locked) {
            // A locked bar's grey stars sit on the item, above both faces.
            Face onItem;
            for (engine::Node* child : item->getChildren()) {
                auto* sprite = dynamic_cast<engine::Sprite*>(child);
                onItem.grey += sprite && sprite->getTexturePath() == TollgateSprite::kStarNotEarned;
            }
            EXPECT_EQ(onItem.grey, c.grey);
            EXPECT_EQ(normal.gold + normal.grey + pressed.gold + pressed.grey, 0);
            EXPECT_TRUE(normal.texts.empty());
            continue;
        }
        // Both faces are compared with the same values, so a bar must not lose its stars or
        // numbers while a finger holds it.
        for (const Face& face : {normal, pressed}) {
            EXPECT_EQ(face.gold, c.gold);
            EXPECT_EQ(face.grey, c.grey);
            EXPECT_EQ(face.texts, c.texts);
        }
    }
}

// A current level of 0 means that none was just played, and the unlocked level then decides the
// row.
struct OffsetCase {
    int unlocked;
    int current;
    float f;
    float offset;
};

// The expected values follow from rows of 155 units and a view of 930: 100 rows are 15500 high, so
// the top is at 930 - 15500 = -14570. Level L adds (L - 3) * 155, which for level 50 gives -14570
// + 7285 = -7285. The result stays between the top and 0: level 99 would reach 310 and is held at
// 0.
TEST(LevelMapOffsetTest, OpensWithTheChosenLevelOnTheThirdRowOrAtAnEnd) {
    const OffsetCase cases[] = {
        {1, 0, 1, -14570.0f},   // the top
        {3, 0, 1, -14570.0f},   // still the top
        {4, 0, 1, -14415.0f},   // level 4 on the third row
        {50, 0, 1, -7285.0f},   // the unlocked level
        {50, 10, 1, -13485.0f}, // the level just played wins over the unlocked one
        {1, 97, 1, 0.0f},       // the last row that can be third is the end
        {1, 99, 1, 0.0f},       // the end
        {50, 0, 2, -14570.0f},  // taller rows scale the whole offset
    };
    for (const OffsetCase& c : cases) {
        EXPECT_FLOAT_EQ(EnterLayer::initialOffsetY(c.unlocked, c.current, 100, c.f), c.offset)
            << "unlocked " << c.unlocked << ", current " << c.current << ", f " << c.f;
    }
}

TEST_F(LevelMapTest, OpensScrolledToTheUnlockedLevel) {
    startEngine();
    givePlayer(30);
    // Cleared because a current level would win over the unlocked one.
    UserData::sharedUserData()->currentLevel = 0;
    EnterLayer* map = openMap();
    ASSERT_NE(map, nullptr);
    // Level 30 on the third row: -14570 + 27 * 155 = -10385.
    EXPECT_FLOAT_EQ(map->getTableView()->getContentOffset().y, -10385.0f);
    int first = 0, last = 0;
    map->visibleLevels(first, last);
    // Six rows of 155 fill the 930-unit view, so two levels stand before level 30 and three after
    // it.
    EXPECT_EQ(first, 28);
    EXPECT_EQ(last, 33);
    EXPECT_NE(barItem(map, 30), nullptr);
    EXPECT_EQ(barItem(map, 1), nullptr) << "rows far from the view have no bars";
}

TEST_F(LevelMapTest, DraggedToEitherEndTheFirstAndLastBarsShowWhole) {
    startEngine();
    EnterLayer* map = openMap();
    ASSERT_NE(map, nullptr);
    engine::TableView* table = map->getTableView();
    // One drag is a press, ten equal moves and a release, with a frame run after each so that the
    // table sees them as separate steps. From 300 to 1000 each move covers 70 units.
    auto drag = [this](float fromY, float toY) {
        engine::Director* director = engine::Director::getInstance();
        director->queueTouch(engine::TouchPhase::Began, 0, engine::Vec2(360, fromY));
        runFrames(1);
        for (int step = 1; step <= 10; ++step) {
            director->queueTouch(engine::TouchPhase::Moved, 0,
                                 engine::Vec2(360, fromY + (toY - fromY) * step / 10.0f));
            runFrames(1);
        }
        director->queueTouch(engine::TouchPhase::Ended, 0, engine::Vec2(360, toY));
        runFrames(1);
    };
    // Takes the item's lower left and upper right corners through world space into the table's own
    // space and compares them with the view's height. Only the vertical extent is checked, and a
    // bar without a cell counts as not shown.
    auto showsWhole = [table](engine::MenuItem* item) {
        if (!item) {
            return false;
        }
        const engine::Size size = item->getContentSize();
        const engine::Vec2 low =
            table->convertToNodeSpace(item->convertToWorldSpace(engine::Vec2(0, 0)));
        const engine::Vec2 high = table->convertToNodeSpace(
            item->convertToWorldSpace(engine::Vec2(size.width, size.height)));
        return low.y >= 0 && high.y <= table->getViewSize().height;
    };
    // Thirty drags of 700 units make 21000, more than the 14570 units the list can travel, so the
    // end is reached from wherever the map opened.
    for (int i = 0; i < 30; ++i) {
        drag(300, 1000); // up: towards the end of the list
    }
    runSeconds(3.0f); // the glide and the bounce
    EXPECT_FLOAT_EQ(table->getContentOffset().y, 0.0f);
    EXPECT_TRUE(showsWhole(barItem(map, 100)));
    // The same distance the other way covers the whole list again, this time to its lowest offset.
    for (int i = 0; i < 30; ++i) {
        drag(1000, 300);
    }
    runSeconds(3.0f);
    EXPECT_FLOAT_EQ(table->getContentOffset().y, table->getMinOffsetY());
    EXPECT_TRUE(showsWhole(barItem(map, 1)));
}

struct FrameCase {
    float width, height;
    float rowScale;
};

// Inherits the map helpers and takes its screen size from the parameter, so the engine is started
// inside the test and not in a shared setup.
class LevelMapFrameTest : public LevelMapTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(LevelMapFrameTest, RowsScaleWithTheScreenAndTheListIsCentred) {
    const FrameCase frame = GetParam();
    startEngine(frame.width, frame.height);
    EnterLayer* map = openMap();
    ASSERT_NE(map, nullptr);
    EXPECT_NEAR(EnterLayer::rowScale(), frame.rowScale, 1e-4);
    engine::TableView* table = map->getTableView();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    EXPECT_NEAR(table->getViewSize().height, 930 * frame.rowScale, 1e-2);
    EXPECT_NEAR(table->getViewSize().width, visible.width, 1e-3);
    // The margin below the list must equal the one above it: a 930-unit list on a 1280-unit screen
    // leaves 175 on each side.
    EXPECT_NEAR(table->getPositionY() * 2 + table->getViewSize().height, visible.height, 1e-2);
    // The 720-unit top bar stands in the play column, centred on a wider
    // screen, and hangs from the top of a taller one.
    const float columnOffset = GlobalData::sharedGlobalData()->getPlayColumnOffset();
    const engine::Vec2 back = centreOf(widgetOf<engine::Widget>(map, "btn_back"));
    // On a 960-unit wide screen the 720-unit column starts at 120, which puts the button's centre
    // at 190.
    EXPECT_NEAR(back.x, 70 + columnOffset, 1e-3);
    EXPECT_NEAR(back.y, visible.height - 70, 1e-2);
    // The limit is a width to height ratio of 0.625. Of the three screens only 1536 x 2048, at
    // 0.75, lies above it; 720 x 1280 is at 0.5625 and 1440 x 2960 at about 0.486.
    EXPECT_EQ(columnOffset > 0, frame.width / frame.height >= 1 / 1.6f);
    // Its background reaches both edges of the screen, not only the column.
    engine::Widget* background = widgetOf<engine::Widget>(map, "level_top");
    ASSERT_NE(background, nullptr);
    const engine::Size picture = background->getContentSize();
    EXPECT_NEAR(background->convertToWorldSpace(engine::Vec2(0, 0)).x, 0.0f, 1e-2);
    EXPECT_NEAR(background->convertToWorldSpace(engine::Vec2(picture.width, 0)).x, visible.width,
                1e-2);
}

// One screen of the base shape, one wider and one taller. Only the taller one enlarges the rows:
// 0.5625 * 2960 / 1440 = 1.15625, which makes the list about 1075 units high.
INSTANTIATE_TEST_SUITE_P(Screens, LevelMapFrameTest,
                         ::testing::Values(FrameCase{720, 1280, 1.0f}, FrameCase{1536, 2048, 1.0f},
                                           FrameCase{1440, 2960, 0.5625f * 2960 / 1440}),
                         [](const ::testing::TestParamInfo<FrameCase>& info) {
                             return frameName(info.param.width, info.param.height);
                         });

TEST_F(LevelMapTest, TapsStartUnlockedLevelsOnlyTheGiftBoxFromLevelSix) {
    startEngine();
    givePlayer(7);
    UserData::sharedUserData()->currentLevel = 0;
    EnterLayer* map = openMap();
    ASSERT_NE(map, nullptr);
    int first = 0, last = 0;
    map->visibleLevels(first, last);
    // Level 7 opens on the third row, so the view starts at level 5. The taps on bars 4 and 8
    // below depend on this position.
    ASSERT_EQ(first, 5);
    engine::Scene* menuScene = runningScene();

    // A locked bar refuses; so does a bar kept just above the view, hidden by the clipping.
    ASSERT_NE(barItem(map, 8), nullptr);
    tap(barItem(map, 8));
    ASSERT_NE(barItem(map, 4), nullptr);
    tap(barItem(map, 4));
    // Leaves time for a wrongly accepted tap to show an effect before the scene and the level are
    // checked.
    runSeconds(0.5f);
    EXPECT_EQ(UserData::sharedUserData()->currentLevel, 0);
    EXPECT_EQ(runningScene(), menuScene);
    EXPECT_EQ(menuScene->getChildByTag(EnterLayer::kGiftBoxTag), nullptr);

    // Level 6 opens the gift box over the map, which stays.
    tap(barItem(map, 6));
    // The level is recorded as soon as the bar is tapped, while the gift box is still open and no
    // game has started.
    EXPECT_EQ(UserData::sharedUserData()->currentLevel, 6);
    engine::Node* gift = menuScene->getChildByTag(EnterLayer::kGiftBoxTag);
    ASSERT_NE(dynamic_cast<BubbleGiftBox*>(gift), nullptr);
    EXPECT_EQ(gift->getZOrder(), EnterLayer::kGiftBoxZOrder);
    EXPECT_EQ(OnlyScene::running()->getLevelMap(), map);
    // Back must close only the gift box; the map has to stay usable, since the next step taps
    // another of its bars.
    pressKey(engine::Key::Back);
    runFrames(1);
    EXPECT_EQ(menuScene->getChildByTag(EnterLayer::kGiftBoxTag), nullptr);

    // Level 5 goes straight to the loading transition.
    tap(barItem(map, 5));
    EXPECT_EQ(UserData::sharedUserData()->currentLevel, 5);
    EXPECT_NE(sceneChild<BubbleActing>(), nullptr);
}

TEST_F(LevelMapTest, ALevelWhoseFileCannotBePlayedIsNamedAtLoadingAndItsBarSaysSo) {
    // A copy of the assets with level 2 cut in half.
    const std::filesystem::path assets = std::filesystem::path(dataFolder) / "assets";
    std::filesystem::copy(fixtureAssets(), assets, std::filesystem::copy_options::recursive);
    const std::filesystem::path level2 = assets / "Leveljson/Level_2.json";
    // Half a JSON object lacks its closing part, so the file exists but cannot be parsed.
    std::filesystem::resize_file(level2, std::filesystem::file_size(level2) / 2);
    engine::FileUtils::getInstance()->setAssetRoot(assets.string());
    startEngine();
    // Levels 1 to 3 are unlocked, so a disabled bar for level 2 can only come from its file and
    // not from a lock.
    givePlayer(3);
    UserData::sharedUserData()->currentLevel = 0;
    // Must exist before the map is opened, because the message is written during the loading step.
    testing_support::LogCapture log;
    EnterLayer* map = openMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(log.count({"Leveljson/Level_2.json cannot be played", "not a JSON object"}), 1)
        << "the loading step names the file";
    EXPECT_EQ(log.count({"cannot be played"}), 1) << "and only that one";

    // Row 1 is level 2, the damaged one.
    engine::TableViewCell* cell = map->getTableView()->cellAtIndex(1);
    ASSERT_NE(cell, nullptr);
    auto* bar = dynamic_cast<TollgateSprite*>(cell->getChildren().front());
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isUnplayable());
    EXPECT_FALSE(bar->getItem()->isEnabled());
    bool saysSo = false;
    for (engine::Node* child :
         static_cast<engine::MenuItemSprite*>(bar->getItem())->getNormalImage()->getChildren()) {
        auto* label = dynamic_cast<engine::LabelTTF*>(child);
        // Keeps a match once found, and passes over children that are not text labels.
        saysSo = saysSo || (label && label->getString() == TollgateSprite::kUnplayableText);
    }
    EXPECT_TRUE(saysSo);

    engine::Scene* menuScene = runningScene();
    tap(barItem(map, 2));
    runSeconds(0.5f);
    EXPECT_EQ(UserData::sharedUserData()->currentLevel, 0) << "the level is not opened";
    EXPECT_EQ(runningScene(), menuScene);
    // Row 2 is level 3, whose file is intact: one bad file must not mark its neighbour.
    EXPECT_FALSE(
        dynamic_cast<TollgateSprite*>(map->getTableView()->cellAtIndex(2)->getChildren().front())
            ->isUnplayable());
}

TEST_F(LevelMapTest, TopBarShowsTheCoinsAndOffersFreeCoinsOnlyWhenThereAreAny) {
    startEngine();
    // Both sources of free coins are switched off before the map opens, because its buttons are
    // checked straight after opening.
    answer({OpJni::kMainClass, "callIsVideoReady", "()Z"}, engine::JniValue(false));
    answer({OpJni::kMainClass, "hasOffer", "()Z"}, engine::JniValue(false));
    GlobalData::sharedGlobalData()->SetUserGold(345);
    EnterLayer* map = openMap();
    ASSERT_NE(map, nullptr);
    auto* coins = widgetOf<engine::AtlasLabel>(map, "AtlasLabel_coins");
    auto* coinsButton = widgetOf<engine::Widget>(map, "btn_coins");
    auto* freeCoins = widgetOf<engine::Widget>(map, "btn_FreeCoins");
    auto* add = widgetOf<engine::Widget>(map, "btn_add");
    ASSERT_TRUE(coins && coinsButton && freeCoins && add);
    EXPECT_EQ(coins->getStringValue(), "345");
    EXPECT_FALSE(freeCoins->isVisible());
    EXPECT_FALSE(add->isVisible());
    EXPECT_FALSE(coinsButton->canTakeTouch());

    // A video becomes ready and a coin pack is bought: the coins effect plays,
    // the label and the buttons follow.
    answer({OpJni::kMainClass, "callIsVideoReady", "()Z"}, engine::JniValue(true));
    // The new gold is stored before the notification goes out, since the label is compared right
    // after the post with no frame run in between. The offer answer is still false, so a ready
    // video alone must be enough to bring the button back.
    GlobalData::sharedGlobalData()->SetUserGold(1645);
    engine::NotificationCenter::getInstance()->postNotification("shop_999_msg");
    EXPECT_EQ(coins->getStringValue(), "1645");
    EXPECT_TRUE(add->isVisible());
    EXPECT_TRUE(coinsButton->canTakeTouch());
    // The effect is recognised by its armature name among the map's direct children.
    bool coinsEffect = false;
    for (engine::Node* child : map->getChildren()) {
        auto* armature = dynamic_cast<engine::Armature*>(child);
        coinsEffect |= armature && armature->getArmatureName() == "zb_coin";
    }
    EXPECT_TRUE(coinsEffect);

    // The coins button opens the free-coins offer above the map; its close forgets it.
    tap(coinsButton);
    OnlyScene* menu = OnlyScene::running();
    ASSERT_NE(menu->getVideoOffer(), nullptr);
    EXPECT_EQ(menu->getVideoOffer()->getZOrder(), OnlyScene::kVideoOfferZOrder);
    runSeconds(0.3f); // its opening animation
    tap(widgetOf<engine::Widget>(menu->getVideoOffer(), "btn_close"));
    runSeconds(0.3f);
    EXPECT_EQ(menu->getVideoOffer(), nullptr);
    EXPECT_EQ(menu->getChildByTag(35), nullptr);
    // The same map object must still be there: closing the offer may not rebuild what lies under
    // it.
    EXPECT_EQ(menu->getLevelMap(), map);
}

TEST_F(LevelMapTest, NegativeCoinsShowAsZero) {
    startEngine();
    // Stored before the map opens, so this covers the first text of the label and not a later
    // update.
    GlobalData::sharedGlobalData()->SetUserGold(-50);
    EnterLayer* map = openMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(widgetOf<engine::AtlasLabel>(map, "AtlasLabel_coins")->getStringValue(), "0");
}

} // namespace
} // namespace menutest
