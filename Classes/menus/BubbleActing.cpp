/*
 * Shows a loading picture for a set number of timer ticks, then switches to the level map or the
 * game. Entering the layer starts the timer, callVideo counts its ticks, and leave makes the
 * switch once. The gift-or-game flag in GlobalData picks the target, so it has to be set before
 * the last tick.
 */
#include "menus/BubbleActing.h"

#include "menus/MenuBackground.h"
#include "menus/SceneMaker.h"
#include "progress/GlobalData.h"
#include "progress/OpJni.h"

#include "core/Director.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "core/Sprite.h"
#include "ui/Menu.h"

namespace {
constexpr const char* kTickTimer = "callVideo";
} // namespace

engine::Scene* BubbleActing::scene() {
    engine::Scene* scene = engine::Scene::create();
    BubbleActing* layer = BubbleActing::create();
    if (layer) {
        scene->addChild(layer);
    }
    return scene;
}

BubbleActing* BubbleActing::create() {
    auto* created = new BubbleActing();
    return engine::autoreleaseCreated(created, created->init());
}

BubbleActing::~BubbleActing() {
    if (m_menu) {
        m_menu->release();
    }
}

bool BubbleActing::init() {
    if (!Layer::init()) {
        return false;
    }
    m_menu = engine::Menu::create();
    // The menu is not added to the layer here, so this reference keeps it alive until the
    // destructor releases it.
    m_menu->retain();
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    MenuBackground::centreOnVisibleArea(this);
    return true;
}

void BubbleActing::onVisibleSizeChanged() {
    MenuBackground::centreOnVisibleArea(this);
    Layer::onVisibleSizeChanged();
}

void BubbleActing::onEnter() {
    Layer::onEnter();
    addChild(MenuBackground::createLoading());
    // Each entry starts the full wait again.
    m_loadCounter = 0;
    schedule(
        kTickTimer, [this](float dt) { callVideo(dt); }, kTickSeconds);
}

void BubbleActing::onExit() {
    unscheduleAllSelectors();
    Layer::onExit();
}

void BubbleActing::callVideo(float) {
    ++m_loadCounter;
    if (m_loadCounter >= kTicksBeforeLeaving) {
        leave();
    }
}

void BubbleActing::leave() {
    if (m_left) {
        return;
    }
    m_left = true;
    unscheduleAllSelectors();
    // This may drop the last reference to the layer, so the code below uses only locals and
    // globals, no members.
    removeFromParentAndCleanup(true); // also leaves the touch and key dispatchers

    GlobalData* globals = GlobalData::sharedGlobalData();
    if (SceneMaker* scenes = SceneMaker::installed()) {
        engine::Director::getInstance()->replaceScene(
            globals->getGiftOrGame() ? scenes->levelMapScene() : scenes->gameScene());
    } else {
        engine::log("loading screen: no scenes to switch to (the shell installed none)");
    }
    // Reset only after the target was picked above, and also when no scenes are installed, so the
    // next loading screen defaults to the game.
    globals->setGiftOrGame(false);
    OpJni::hiddenNativeAd();
}
