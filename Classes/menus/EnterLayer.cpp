/*
 * Builds a scrolling list of level bars under a top bar and turns a tap on a bar into the start of
 * that level. The row count and row scale are fixed once in init, and the list geometry is worked
 * out from them. A tap must pass the in-view check; its level is then written to the shared player
 * record, from which the scene change reads it back. The top bar's widget pointers stay null when
 * its layout fails to load, so code that uses them checks first.
 */
#include "menus/EnterLayer.h"

#include "data/HearControl.h"
#include "data/UiConfig.h"
#include "menus/BubbleActing.h"
#include "menus/BubbleGiftBox.h"
#include "menus/MenuBackground.h"
#include "menus/PapawGoldsLayer.h"
#include "menus/TollgateSprite.h"
#include "menus/UiDelegate.h"
#include "progress/GlobalData.h"
#include "progress/OpJni.h"
#include "progress/UserData.h"

#include "anim/Armature.h"
#include "core/Director.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "core/Sprite.h"
#include "render/TextureCache.h"
#include "ui/AtlasLabel.h"
#include "ui/Button.h"
#include "ui/LayoutReader.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"
#include "ui/WidgetContainer.h"
#include "ui/WidgetLookup.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {
constexpr float kDesignHeight = 1280.0f;
constexpr float kDesignAspect = 0.5625f; // 720 / 1280
constexpr float kScaleSeconds = 0.03f;
constexpr float kCoinsRestingScale = 0.8f;
constexpr float kCoinsPressedScale = 0.6f;
constexpr int kCoinsEffectZOrder = 1000;
constexpr const char* kGiftTimer = "showGift";
// onEnter observes each name listed here; a purchase posted under another name would not refresh
// the coins label.
const char* const kCoinPackNotifications[] = {"shop_999_msg", "shop_499_msg", "shop_1999_msg",
                                              "shop_099_msg", "shop_4999_msg"};
} // namespace

EnterLayer* EnterLayer::create() {
    auto* created = new EnterLayer();
    return engine::autoreleaseCreated(created, created->init());
}

// The result multiplies kRowHeight. A 720 by 1560 area without the centred column gives 0.5625 /
// 0.4615, about 1.219, so a row is about 189 high and six rows about 1133.
float EnterLayer::rowScale() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (GlobalData::sharedGlobalData()->centrePlayColumn) {
        return kDesignHeight / visible.height;
    }
    return kDesignAspect / (visible.width / visible.height);
}

// Offsets run from (6 - rows) rows at the top of the list to 0 at its end. With 20 rows and f = 1,
// level 3 gives -14 rows (-2170), level 4 gives -13 (-2015) and level 17 gives 0, which levels 18
// to 20 share.
float EnterLayer::initialOffsetY(int unlockedLevel, int currentLevel, int rows, float f) {
    const int k = currentLevel != 0 ? currentLevel : unlockedLevel;
    if (k <= 3) {
        return static_cast<float>(kRowsInView - rows) * kRowHeight * f;
    }
    if (k < rows - 2) {
        return static_cast<float>(k - rows + 3) * kRowHeight * f;
    }
    return 0;
}

bool EnterLayer::init() {
    if (!DialogLayer::init()) {
        return false;
    }
    // The scale and the row count must be set before InitBG, because the table built there asks
    // this object for both.
    m_rowScale = rowScale();
    // A negative count becomes 0, which keeps the unsigned cast in numberOfCellsInTableView from
    // wrapping to a huge number.
    m_rows = std::max(0, UiConfig::getInstance()->levelCount);
    InitBG();
    setTouchEnabled(true);
    setKeypadEnabled(true);
    setTag(kTag);
    return true;
}

void EnterLayer::InitBG() {
    addChild(MenuBackground::create());

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float listHeight = kRowHeight * kRowsInView * m_rowScale;
    m_table = engine::TableView::create(this, engine::Size(visible.width, listHeight));
    m_table->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_table->setPosition(0, visible.height * 0.5f - listHeight * 0.5f);
    m_table->setDelegate(this);
    m_table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
    addChild(m_table);
    m_table->reloadData();

    UserData* record = UserData::sharedUserData();
    m_table->setContentOffset(engine::Vec2(
        0, initialOffsetY(record->GetUnlockLevel(), record->currentLevel, m_rows, m_rowScale)));

    // InitTop finds the label and buttons that flushShow fills in, so it has to run first.
    InitTop();
    flushShow();
    if (GlobalData::sharedGlobalData()->getGiftShow()) {
        // The layer has no parent yet while init runs, and goToMainScene acts on the running
        // scene, so the call waits for kGiftDelay.
        scheduleOnce(
            kGiftTimer, [this](float dt) { showGift(dt); }, kGiftDelay);
    }
}

void EnterLayer::InitTop() {
    if (!loadLayout(kLayoutPath, kTopBarZOrder)) {
        return; // logged; the list and the back key still work
    }
    // The bar covers only its buttons: the list below takes every other touch.
    setBlocksTouches(false);
    getWidgetContainer()->setPositionX(GlobalData::sharedGlobalData()->getPlayColumnOffset());
    // The bar hangs from the top of the screen, whatever its height.
    MenuBackground::hangFromTop(getWidgetContainer(),
                                engine::seekWidgetByName(getRootWidget(), kTopBar.name));
    // The width is centred through world space, so the container must already stand at its final
    // x.
    MenuBackground::spanVisibleWidth(widget<engine::Widget>(kLevelTop.name));
    auto handler = [this](engine::Widget* sender, engine::TouchPhase phase) {
        btnCalback(sender, phase);
    };
    m_coins = bindButton(kCoinsButton.name, kCoinsTag, handler);
    m_add = widget<engine::Widget>(kAddSign.name);
    m_back = bindButton(kBackButton.name, kBackTag, handler);
    m_coinsLabel = widget<engine::AtlasLabel>(kCoinsLabel.name);
    // This button shares the coins button's tag, so the host receives the same number for either.
    m_freeCoins = bindButton(kFreeCoinsButton.name, kCoinsTag, handler);
    // bindButton took the scale from the layout as the resting one; these two get fixed values
    // instead, so this must follow the binding. The back button keeps the default feedback.
    for (engine::Widget* button : {m_coins, m_freeCoins}) {
        if (button) {
            setPressScales(button, kCoinsRestingScale, kCoinsPressedScale);
        }
    }
}

unsigned int EnterLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<unsigned int>(m_rows);
}

engine::Size EnterLayer::tableCellSizeForIndex(engine::TableView*, unsigned int) {
    return engine::Size(kRowWidth, kRowHeight * m_rowScale);
}

engine::TableViewCell* EnterLayer::tableCellAtIndex(engine::TableView* table, unsigned int index) {
    table->dequeueCell(); // bars show the record as it is now: always built afresh
    engine::TableViewCell* cell = engine::TableViewCell::create();
    const int level = static_cast<int>(index) + 1;
    TollgateSprite* bar = TollgateSprite::create(level, m_rows, [this](engine::Ref* sender) {
        // A sender that is not a Node turns null in the cast and is refused as well.
        if (isShownInList(dynamic_cast<engine::Node*>(sender))) {
            onPlay(sender);
        }
    });
    cell->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    if (bar) {
        // Centred in its row, so the list's own ends show the first and the last bar whole.
        bar->setPosition(0, kRowHeight * m_rowScale * 0.5f);
        cell->addChild(bar);
    }
    const float visibleWidth = engine::Director::getInstance()->getVisibleSize().width;
    // The cell is sized even when no bar could be made, so an empty row keeps its place.
    cell->setContentSize(engine::Size(visibleWidth, kRowHeight * m_rowScale));
    return cell;
}

// Takes the item's anchor point to world space and then into the table's own space, so the current
// scroll is accounted for. Points exactly on an edge count as inside.
bool EnterLayer::isShownInList(engine::Node* item) const {
    if (!item || !m_table) {
        return false;
    }
    const engine::Vec2 centre = item->convertToWorldSpace(item->getAnchorPointInPoints());
    const engine::Vec2 inView = m_table->convertToNodeSpace(centre);
    const engine::Size& view = m_table->getViewSize();
    return inView.y >= 0 && inView.y <= view.height && inView.x >= 0 && inView.x <= view.width;
}

void EnterLayer::visibleLevels(int& first, int& last) const {
    first = last = 0;
    if (!m_table || m_rows <= 0) {
        return;
    }
    // Row i's bar is centred in its cell, whose centre is (rows - 1 - i + 0.5)
    // rows above the container's bottom; it shows while that centre is inside the view.
    const float rowHeight = kRowHeight * m_rowScale;
    const float offset = m_table->getContentOffset().y;
    const float viewHeight = m_table->getViewSize().height;
    // Widens both ends a little, so that rounding cannot drop a bar whose centre lies exactly on
    // an edge.
    const float epsilon = 1e-3f;
    const float lastRow = static_cast<float>(m_rows - 1) + 0.5f;
    // With 20 rows, a six-row view and an offset of -13 rows, top is ceil(19.5 - 19) = 1 and
    // bottom is floor(19.5 - 13) = 6, so levels 2 to 7 show.
    int top = static_cast<int>(std::ceil(lastRow - (viewHeight - offset) / rowHeight - epsilon));
    int bottom = static_cast<int>(std::floor(lastRow + offset / rowHeight + epsilon));
    top = std::max(top, 0);
    bottom = std::min(bottom, m_rows - 1);
    if (top > bottom) {
        return;
    }
    first = top + 1;
    last = bottom + 1;
}

// Passing the level as both arguments makes initialOffsetY use it whatever the player record
// holds. Level 10 of 20 gives 10 - 20 + 3 = -7 rows.
void EnterLayer::scrollToLevel(int level) {
    if (m_table) {
        m_table->setContentOffset(
            engine::Vec2(0, initialOffsetY(level, level, m_rows, m_rowScale)));
    }
}

void EnterLayer::flushShow() {
    if (m_coinsLabel) {
        m_coinsLabel->setStringValue(
            std::to_string(std::max(0, GlobalData::sharedGlobalData()->GetUserGold())));
    }
    const bool coinsToEarn = OpJni::callIsVideoReady() || OpJni::hasOffer();
    if (coinsToEarn) {
        if (m_add) {
            m_add->setVisible(true);
        }
        if (m_coins) {
            setButtonEnabled(m_coins, true);
        }
        return;
    }
    if (m_freeCoins) {
        m_freeCoins->setVisible(false);
        setButtonEnabled(m_freeCoins, false);
    }
    if (m_add) {
        m_add->setVisible(false);
    }
    if (m_coins) {
        setButtonEnabled(m_coins, false);
    }
}

void EnterLayer::flushShow(engine::Ref* object) {
    if (!object) {
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        engine::Armature* coins = engine::Armature::create(PapawGoldsLayer::kArmature);
        coins->setPosition(visible.width * 0.5f, visible.height);
        addChild(coins, kCoinsEffectZOrder);
        coins->getAnimation()->play(PapawGoldsLayer::kMovement);
    }
    // Without an argument this calls the other overload, so it does not recurse, and the label is
    // refreshed with or without the effect.
    flushShow();
}

void EnterLayer::onPlay(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item) {
        return;
    }
    // The level must be stored before goToMainScene, which takes no level from its argument and
    // reads the record. A tag of 6012 makes level 12 current.
    UserData::sharedUserData()->currentLevel = item->getTag() - TollgateSprite::kItemTagBase;
    playEffect(HearControl::kButtonSound);
    goToMainScene(sender);
}

void EnterLayer::goToMainScene(engine::Ref*) {
    engine::Director* director = engine::Director::getInstance();
    if (UserData::sharedUserData()->currentLevel > kLastLevelWithoutGift) {
        engine::Scene* scene = director->getRunningScene();
        // The tag lookup keeps a second tap from stacking another box on the scene.
        if (scene && !scene->getChildByTag(kGiftBoxTag)) {
            scene->addChild(BubbleGiftBox::create(), kGiftBoxZOrder, kGiftBoxTag);
        }
        return;
    }
    director->replaceScene(BubbleActing::scene());
}

// Makes the same choice as a tapped bar, from the level already in the record: at level 5 or below
// it replaces the scene and no box appears.
void EnterLayer::showGift(float) {
    goToMainScene(nullptr);
}

void EnterLayer::scaleAction(engine::TouchPhase phase, engine::Widget* widget) {
    // At Ended pressFeedback leaves the release to this callback; without releaseWidget the button
    // would stay at its pressed size.
    pressFeedback(widget, phase, kScaleSeconds, [this, widget] {
        playEffect(HearControl::kButtonSound);
        releaseWidget(widget, kScaleSeconds);
    });
}

void EnterLayer::btnCalback(engine::Widget* sender, engine::TouchPhase phase) {
    // Feedback comes first, since the steps below may take this layer away together with the
    // button.
    scaleAction(phase, sender);
    if (phase != engine::TouchPhase::Ended) {
        return;
    }
    if (m_host) {
        m_host->removeThisNode(sender->getTag(), this);
    } else {
        removeSelf();
    }
}

void EnterLayer::onEnter() {
    DialogLayer::onEnter();
    for (const char* name : kCoinPackNotifications) {
        // onExit drops these observers, so they are registered again on every entry.
        observe(name, [this](engine::Ref* object) { flushShow(object); });
    }
}

void EnterLayer::onExit() {
    DialogLayer::onExit(); // stops observing
    // Both caches are shared, so this also drops entries that other layers loaded, and later
    // screens have to load their pictures again.
    engine::LayoutReader::getInstance()->purge();
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    textures->removeAllTextures();
    textures->removeUnusedTextures();
}
