/*
 * Runs the chest draw offered before a level: a tap swaps the chest, or the previous gift, for a
 * newly drawn picture and writes the number to GlobalData. The children are built on the first
 * entry, after the panel's position and height are known, because the chest, tap area, burst and
 * picture are placed by them. A tap runs through refreshBtn, palyGiftAnimation and CreateGift in
 * one go, while the buttons go through shopBtCallback, which locks the box with the busy flag. The
 * draw count and the tap guard are static, so they outlive a single box.
 */
#include "menus/BubbleGiftBox.h"

#include "board/GameRandom.h"
#include "data/HearControl.h"
#include "menus/BubbleActing.h"
#include "menus/MenuBackground.h"
#include "progress/GlobalData.h"
#include "progress/OpJni.h"
#include "progress/UserData.h"

#include "anim/Armature.h"
#include "anim/ArmatureDataManager.h"
#include "core/Director.h"
#include "core/Log.h"
#include "core/Sprite.h"
#include "ui/AtlasLabel.h"
#include "ui/Button.h"
#include "ui/Menu.h"
#include "ui/MenuItem.h"
#include "ui/TextLabel.h"
#include "ui/WidgetContainer.h"

#include <string>

namespace {
constexpr float kScaleSeconds = 0.03f;
constexpr float kDesignHeight = 1280.0f;
constexpr float kChestScale = 0.7f;
constexpr float kChestRaise = 30.0f;
constexpr float kHolderShrink = 100.0f;
constexpr int kChestHolderZOrder = 50;
constexpr int kTapAreaZOrder = 20;
constexpr int kBurstZOrder = 600;
constexpr int kGiftZOrder = 500;
constexpr float kGiftScale = 0.8f;
constexpr float kGiftRaise = 20.0f;
constexpr float kSparkleScale = 1.5f;
constexpr int kRandomRange = 99;
} // namespace

// Lowered by refreshBtn and raised again at the end of CreateGift, so a tap that arrives while a
// draw is being carried out is ignored.
bool BubbleGiftBox::Can_click_refresh = true;
// Read before it is raised, so the first draw of the process counts as number 0.
int BubbleGiftBox::click_time = 0;

BubbleGiftBox* BubbleGiftBox::create() {
    auto* created = new BubbleGiftBox();
    return engine::autoreleaseCreated(created, created->init());
}

void BubbleGiftBox::resetDrawsForTesting() {
    Can_click_refresh = true;
    click_time = 0;
}

std::string BubbleGiftBox::giftNotice(int shots) {
    return shots == 1 ? "1 extra shot for this level!"
                      : std::to_string(shots) + " extra shots for this level!";
}

const char* BubbleGiftBox::giftPicture(int shots) {
    for (const GiftPicture& gift : kGiftPictures) {
        if (gift.shots == shots) {
            return gift.path;
        }
    }
    engine::log("BubbleGiftBox: no picture for a gift of %d shots", shots);
    return kGiftPictures[0].path;
}

// Two limits split r into three ranges, and they sink by 5 with each earlier draw. At drawCount 0
// they are 20 and 80: r 0..19 gives 1, 20..79 gives 3, 80 and up gives 5. At drawCount 3 they are
// 5 and 65. From 4 on oneBelow is 0 or negative, so a 1 can no longer come up, and the other limit
// stays at 60.
int BubbleGiftBox::giftForDraw(int r, int drawCount) {
    const int oneBelow = 20 - 5 * drawCount;
    const int threeBelow = oneBelow > 0 ? 80 - 5 * drawCount : 60;
    if (r < oneBelow) {
        return 1;
    }
    return r < threeBelow ? 3 : 5;
}

// Entering can happen more than once for the same layer; m_built keeps a second entry from adding
// the children again and from resetting a gift already drawn.
void BubbleGiftBox::onEnter() {
    DialogLayer::onEnter();
    if (!m_built) {
        m_built = true;
        build();
    }
}

void BubbleGiftBox::build() {
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(kChestFile);
    GlobalData* globals = GlobalData::sharedGlobalData();
    // Reset before the layout is loaded, so a gift left from an earlier box is dropped even when
    // loading fails and build() returns early.
    globals->setGiftBubbleNum(0);
    globals->setGiftShow(false);

    addBackdrop(kBackdropOpacity);
    if (!loadLayout(kLayoutPath, kContainerZOrder, kTouchPriority)) {
        return; // logged; the backdrop and the back key still close the box
    }
    MenuBackground::centreDesignLayout(getWidgetContainer());
    auto handler = [this](engine::Widget* sender, engine::TouchPhase phase) {
        shopBtCallback(sender, phase);
    };
    bindButton(kCloseButton.name, kCloseTag, handler);
    m_play = bindButton(kPlayButton.name, kPlayTag, handler);
    if (m_play) {
        m_play->setVisible(true);
        setButtonEnabled(m_play, true);
    }
    if (auto* level = widget<engine::AtlasLabel>(kLevelLabel.name)) {
        level->setStringValue(std::to_string(UserData::sharedUserData()->currentLevel));
    }
    // From here the order matters: addChest needs m_panelY and m_panelHeight, and addTapArea
    // copies the size of the holder that addChest makes.
    placePanel();
    if (auto* panel = widget<engine::Widget>(kPlayPanel.name)) {
        m_panelHeight = panel->getContentSize().height;
    }
    addChest();
    addTapArea();
}

// Shifts the panel's layout y by half the difference between the design height and the visible
// one. With 1600 visible, (1280 - 1600) * 0.5 is -160, so a panel at y 400 gives m_panelY 560; at
// 1280 nothing shifts.
void BubbleGiftBox::placePanel() {
    const float visibleHeight = engine::Director::getInstance()->getVisibleSize().height;
    if (auto* panel = widget<engine::Widget>(kPlayPanel.name)) {
        m_panelY = panel->getPositionY() - (kDesignHeight - visibleHeight) * 0.5f;
    }
}

void BubbleGiftBox::onVisibleSizeChanged() {
    DialogLayer::onVisibleSizeChanged();
    MenuBackground::centreDesignLayout(getWidgetContainer());
    // The children already on screen are moved by their anchors; the new m_panelY is for the burst
    // and picture of the next draw.
    placePanel();
}

void BubbleGiftBox::addChest() {
    const engine::Director* director = engine::Director::getInstance();
    // The holder has no picture of its own: it carries the tag by which refreshBtn removes the
    // chest, and its size becomes the tap area's. A panel 600 high gives a holder 200 high.
    engine::Sprite* holder = engine::Sprite::create();
    holder->setContentSize(
        engine::Size(director->getVisibleSize().width, m_panelHeight * 0.5f - kHolderShrink));
    holder->setTag(kChestHolderTag);
    holder->setPosition(director->getWinSize().width * 0.5f, m_panelY + kChestRaise);
    addChild(holder, kChestHolderZOrder);
    anchors().keep(holder, ScreenAnchors::Across::Middle, ScreenAnchors::Upright::Middle);

    engine::Armature* chest = engine::Armature::create(kChestArmature);
    chest->getAnimation()->play(kChestStatic);
    chest->setScale(kChestScale);
    chest->setPosition(holder->getContentSize().width * 0.5f,
                       holder->getContentSize().height * 0.5f);
    holder->addChild(chest);
}

// The tap area is a child of the box and not of the holder, so it survives the removal of the
// chest and the player can go on drawing.
void BubbleGiftBox::addTapArea() {
    engine::Node* holder = getChildByTag(kChestHolderTag);
    engine::MenuItem* area =
        engine::MenuItem::create([this](engine::MenuItem* sender) { DoNothing(sender); });
    area->setContentSize(holder ? holder->getContentSize() : engine::Size());
    area->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    engine::Menu* menu = engine::Menu::createWithItems({area});
    menu->setTouchPriority(kTouchPriority);
    menu->setPosition(engine::Director::getInstance()->getVisibleSize().width * 0.5f, m_panelY);
    addChild(menu, kTapAreaZOrder);
    anchors().keep(menu, ScreenAnchors::Across::Middle, ScreenAnchors::Upright::Middle);
}

// The press animation runs for every phase, but only a finished touch on a box that isn't busy
// acts. Play and close leave the busy flag set because the box is going away; an unknown tag
// clears it again.
void BubbleGiftBox::shopBtCallback(engine::Widget* sender, engine::TouchPhase phase) {
    scaleAction(phase, sender);
    if (phase != engine::TouchPhase::Ended || isBusy()) {
        return;
    }
    setBusy(true);
    playEffect(HearControl::kButtonSound);
    switch (sender->getTag()) {
    case kPlayTag:
        toPlayGame(sender);
        break;
    case kCloseTag:
        closeGiftBox(sender);
        break;
    default:
        setBusy(false);
        break;
    }
}

void BubbleGiftBox::scaleAction(engine::TouchPhase phase, engine::Widget* widget) {
    pressFeedback(widget, phase, kScaleSeconds,
                  [this, widget] { releaseWidget(widget, kScaleSeconds); });
}

void BubbleGiftBox::DoNothing(engine::Ref* sender) {
    refreshBtn(sender);
}

void BubbleGiftBox::refreshBtn(engine::Ref*) {
    if (!Can_click_refresh) {
        return;
    }
    // The tag is shared: it finds the chest holder on the first draw and the last gift picture on
    // later ones, since CreateGift adds the picture under the same tag. If a child with that tag
    // is still there, the draw is given up before anything is counted.
    removeChildByTag(kChestHolderTag, true);
    if (getChildByTag(kChestHolderTag)) {
        return;
    }
    Can_click_refresh = false;
    palyGiftAnimation();
}

void BubbleGiftBox::palyGiftAnimation() {
    if (m_play) {
        m_play->setVisible(true);
        setButtonEnabled(m_play, true);
    }
    playEffect(kChestSound);
    engine::Armature* burst = engine::Armature::create(kChestArmature);
    burst->setPosition(engine::Director::getInstance()->getVisibleSize().width * 0.5f, m_panelY);
    addChild(burst, kBurstZOrder);
    // The handler works on the armature it is handed and captures nothing of the box, so bursts of
    // quick successive draws clear themselves independently.
    burst->getAnimation()->setMovementEventCallFunc(
        [](engine::Armature* armature, engine::MovementEventType, const std::string&) {
            armature->removeFromParentAndCleanup(true);
        });
    burst->getAnimation()->play(kChestBurst);
    // The gift is made at once, without waiting for the burst, which covers it at first thanks to
    // its higher z-order (600 over 500).
    CreateGift(nullptr);
}

void BubbleGiftBox::CreateGift(engine::Ref*) {
    OpJni::showGiftAd();
    const int gift = giftForDraw(RandomIndex(kRandomRange), click_time);
    // Replaces the number of the previous draw; gifts don't add up.
    GlobalData::sharedGlobalData()->setGiftBubbleNum(gift);
    if (auto* notice = widget<engine::TextLabel>(kNoticeName)) {
        notice->setText(giftNotice(gift));
    }

    engine::Sprite* picture = engine::Sprite::create(giftPicture(gift));
    picture->setScale(kGiftScale);
    picture->setPosition(engine::Director::getInstance()->getVisibleSize().width * 0.5f,
                         m_panelY + kGiftRaise);
    addChild(picture, kGiftZOrder, kChestHolderTag);
    anchors().keep(picture, ScreenAnchors::Across::Middle, ScreenAnchors::Upright::Middle);

    engine::Armature* sparkle = engine::Armature::create(kChestArmature);
    sparkle->getAnimation()->play(kChestSparkle);
    sparkle->setScale(kSparkleScale);
    // In the picture's own unscaled coordinates: a picture 200 wide puts the sparkle at x 164. As
    // its child the sparkle also takes the picture's scale, so it shows at 1.5 * 0.8 = 1.2.
    sparkle->setPosition(picture->getContentSize().width * 0.82f, 30.0f);
    picture->addChild(sparkle);

    Can_click_refresh = true;
    ++click_time;
}

void BubbleGiftBox::closeGiftBox(engine::Ref*) {
    // Not played: the gift was drawn for this level's game only.
    GlobalData::sharedGlobalData()->setGiftBubbleNum(0);
    playEffect(HearControl::kButtonSound);
    removeSelf();
}

// Unlike closeGiftBox, leaves the drawn number in GlobalData, where the game about to start finds
// it.
void BubbleGiftBox::toPlayGame(engine::Ref*) {
    playEffect(HearControl::kButtonSound);
    removeSelf();
    engine::Director::getInstance()->replaceScene(BubbleActing::scene());
}
