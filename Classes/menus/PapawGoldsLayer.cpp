/*
 * Carries one reward amount through three steps: it is copied from the bridge when the popup is
 * built, added to the saved gold when the popup enters the stage, and drawn half a second later by
 * load(). The credit has to come before load(), which refreshes the coin displays and would
 * otherwise show the old total. The steps after entering run from one-shot timers, and the last
 * timer takes the popup off the stage.
 */
#include "menus/PapawGoldsLayer.h"

#include "data/HearControl.h"
#include "menus/CoinsShowTarget.h"
#include "menus/GameDialogHost.h"
#include "menus/MenuBackground.h"
#include "menus/ViewAndWall.h"
#include "progress/GlobalData.h"
#include "progress/OpJni.h"

#include "actions/IntervalActions.h"
#include "anim/Armature.h"
#include "anim/ArmatureAnimation.h"
#include "anim/ArmatureDataManager.h"
#include "core/Director.h"
#include "core/Sprite.h"
#include "render/LabelAtlas.h"

#include <string>

namespace {

constexpr float kSoundDelay = 0.3f;
constexpr int kBackdropOpacity = 50;
constexpr int kArmatureZOrder = 1000;

} // namespace

PapawGoldsLayer* PapawGoldsLayer::create() {
    auto* created = new PapawGoldsLayer();
    return engine::autoreleaseCreated(created, created->init());
}

void PapawGoldsLayer::installAsCoinsRewardPopup() {
    // The factory builds a new popup on each call, so the amount is read at that moment and not at
    // registration.
    OpJni::setCoinsRewardPopupFactory([]() -> engine::Node* { return PapawGoldsLayer::create(); });
}

bool PapawGoldsLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    // Taken now: a second reward before this one is credited must not replace it.
    m_amount = OpJni::_coinsReward;
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    setContentSize(engine::Director::getInstance()->getVisibleSize());
    // Centred by its anchor: the layer covers the visible area exactly.
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    MenuBackground::centreOnVisibleArea(this);
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(kArmatureFile);
    return true;
}

void PapawGoldsLayer::onVisibleSizeChanged() {
    // What it shows stays in the middle of the new area.
    MenuBackground::centreOnVisibleArea(this);
    engine::Layer::onVisibleSizeChanged();
}

void PapawGoldsLayer::onEnter() {
    engine::Layer::onEnter();
    // Credited at once and not from a timer, so a popup removed early has already paid out.
    credit();
    scheduleOnce(
        "removeThis", [this](float dt) { removeThis(dt); }, kRemoveDelay);
    scheduleOnce(
        "load", [this](float dt) { load(dt); }, kLoadDelay);
}

bool PapawGoldsLayer::onTouchBegan(engine::Touch*) {
    // Claiming the touch is what lets the swallowing set in init() keep it from the layers below.
    return true;
}

void PapawGoldsLayer::credit() {
    // The flag guards against a second onEnter(), which happens when a node is taken off the stage
    // and put back.
    if (m_credited || m_amount <= 0) {
        return;
    }
    m_credited = true;
    GlobalData* globals = GlobalData::sharedGlobalData();
    globals->AddUserGold(m_amount);
}

void PapawGoldsLayer::load(float) {
    CoinsShowTarget::refreshAllShowing();

    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // An opacity of 50 out of 255 dims the scene by about a fifth.
    addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, kBackdropOpacity), win.width,
                                        win.height));

    engine::Sprite* board = engine::Sprite::create(kBoardPicture);
    board->setPosition(engine::Vec2(win.width * 0.5f, win.height * 0.5f));
    addChild(board, 0);
    const engine::Size boardSize = board->getContentSize();
    engine::Sprite* coins = engine::Sprite::create(kCoinsPicture);
    // Placed in the board's own coordinates: as children of the board, the coins and the amount
    // grow and bounce with it.
    coins->setPosition(engine::Vec2(boardSize.width * 0.5f - 80.0f, boardSize.height * 0.5f));
    board->addChild(coins);
    // The strip is cut into cells of 52 x 69 starting at "0"; an amount of 50 becomes ":50".
    engine::LabelAtlas* amount = engine::LabelAtlas::create("0", kAmountStrip, 52, 69, '0');
    // ":" is the glyph after "9" in the strip, drawn as the sign before the amount.
    amount->setString(":" + std::to_string(m_amount));
    amount->setScale(0.8f);
    amount->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    amount->setPosition(engine::Vec2(boardSize.width * 0.5f + 25.0f, boardSize.height * 0.5f));
    board->addChild(amount);

    engine::Armature* shower = engine::Armature::create(kArmature);
    shower->setPosition(engine::Vec2(visible.width * 0.5f, visible.height));
    addChild(shower, kArmatureZOrder);
    shower->getAnimation()->play(kMovement);

    board->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Starts at nothing, overshoots wide, then tall, and settles at 1.3 after 0.5 s in total.
    board->setScale(0.0f);
    board->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.1f, 1.3f), engine::ScaleTo::create(0.1f, 1.5f, 1.1f),
         engine::ScaleTo::create(0.1f, 1.1f, 1.5f), engine::ScaleTo::create(0.2f, 1.3f)}));
    // Counted from load(), so the sound comes 0.8 s after the popup entered.
    scheduleOnce(
        "playCoinSound", [this](float dt) { playCoinSound(dt); }, kSoundDelay);
}

void PapawGoldsLayer::playCoinSound(float) {
    HearControl::sharedSoundControl()->playEffect(HearControl::kBuySound);
}

void PapawGoldsLayer::removeThis(float) {
    removeFromParentAndCleanup(true);
}
