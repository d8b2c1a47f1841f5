/*
 * Hosts one level: builds the backdrop and the in-game layer for the player's current level, then
 * passes input and frame time down to that layer. Creation runs through scene(), create() and
 * init(), and a failed init leaves scene() returning a scene without this root. The side bars
 * depend on the shared play-column offset, so they are rebuilt whenever the visible size changes.
 * Handlers test the in-game layer pointer first, since it is null until init has made the layer.
 */
#include "shell/BubPrepareScene.h"

#include "MobClickCpp.h"
#include "data/HearControl.h"
#include "menus/MenuBackground.h"
#include "play/BubPrepareLayer.h"
#include "progress/GlobalData.h"
#include "progress/OpJni.h"
#include "progress/UserData.h"
#include "shell/ShellScenes.h"

#include "core/Director.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "core/Sprite.h"

#include <string>

namespace {

constexpr uint8_t kSideBarOpacity = 60;

} // namespace

engine::Scene* BubPrepareScene::scene() {
    // The same current level is read again in init, so it must be set before this call and not
    // change in between.
    const std::string level = std::to_string(UserData::sharedUserData()->currentLevel);
    umeng::MobClickCpp::startLevel(level.c_str());
    engine::Scene* scene = engine::Scene::create();
    if (BubPrepareScene* root = BubPrepareScene::create()) {
        scene->addChild(root);
    }
    return scene;
}

BubPrepareScene* BubPrepareScene::create() {
    BubPrepareScene* layer = new BubPrepareScene();
    return engine::autoreleaseCreated(layer, layer->init());
}

BubPrepareScene* BubPrepareScene::running() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // The tag finds the child and the cast confirms its type, so another scene using the same tag
    // number yields null.
    return scene ? dynamic_cast<BubPrepareScene*>(scene->getChildByTag(kTag)) : nullptr;
}

BubPrepareScene::BubPrepareScene() {
    // Runs before init, so the flag is already false when the in-game layer is built.
    UserData::sharedUserData()->setIsYingdaoEnd(false);
}

bool BubPrepareScene::init() {
    if (!Layer::init()) {
        return false;
    }
    installShellScenes();
    const int level = UserData::sharedUserData()->currentLevel;
    OpJni::onEvent("into_level", "level_id", level);

    addSideBars();
    addBackground();

    m_gameLayer = BubPrepareLayer::create(level);
    if (!m_gameLayer) {
        engine::log("game scene: level %d has no in-game layer", level);
        return false;
    }
    // Shares z-order 0 with the background and is added after it, so it draws on top; the side
    // bars at 1 cover both.
    addChild(m_gameLayer, 0, BubPrepareLayer::kTag);

    scheduleUpdate();
    setTouchEnabled(true);
    setTouchPriority(0);
    setSwallowsTouches(true);
    setKeypadEnabled(true);
    setTag(kTag);
    return true;
}

void BubPrepareScene::addBackground() {
    m_background = MenuBackground::create();
    addChild(m_background, 0);
}

void BubPrepareScene::addSideBars() {
    GlobalData* globals = GlobalData::sharedGlobalData();
    if (!globals->centrePlayColumn) {
        return;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float offset = globals->getPlayColumnOffset();
    const engine::Color4B shade(0, 0, 0, kSideBarOpacity);
    engine::LayerColor* left = engine::LayerColor::create(shade, offset, visible.height);
    left->setPosition(0, 0);
    addChild(left, 1);
    engine::LayerColor* right = engine::LayerColor::create(shade, offset, visible.height);
    // With a visible width of 1000 and an offset of 200, the left bar covers 0 to 200 and this one
    // 800 to 1000.
    right->setPosition(visible.width - offset, 0);
    addChild(right, 1);
    m_sideBars = {left, right};
}

void BubPrepareScene::removeSideBars() {
    // Iterates by reference, so clearing the entry changes the array itself and a second call
    // finds nothing to remove.
    for (engine::Node*& bar : m_sideBars) {
        if (bar) {
            bar->removeFromParentAndCleanup(true);
            bar = nullptr;
        }
    }
}

void BubPrepareScene::onVisibleSizeChanged() {
    removeSideBars();
    // Adds nothing if the column is no longer centred; the entries then stay null.
    addSideBars();
    if (m_background) {
        MenuBackground::coverVisibleArea(m_background);
    }
    Layer::onVisibleSizeChanged();
}

bool BubPrepareScene::onTouchBegan(engine::Touch* touch) {
    // False without an in-game layer, which leaves the touch unclaimed.
    return m_gameLayer && m_gameLayer->onTouchBegan(touch);
}

void BubPrepareScene::onTouchMoved(engine::Touch* touch) {
    if (m_gameLayer) {
        m_gameLayer->onTouchMoved(touch);
    }
}

void BubPrepareScene::onTouchEnded(engine::Touch* touch) {
    if (m_gameLayer) {
        m_gameLayer->onTouchEnded(touch);
    }
}

void BubPrepareScene::onTouchCancelled(engine::Touch* touch) {
    if (m_gameLayer) {
        m_gameLayer->onTouchCancelled(touch);
    }
}

void BubPrepareScene::keyBackClicked() {
    HearControl::sharedSoundControl()->playEffect(HearControl::kButtonSound);
    if (m_gameLayer) {
        m_gameLayer->keyBackClicked();
    }
}

void BubPrepareScene::update(float dt) {
    if (m_gameLayer) {
        m_gameLayer->update(dt);
    }
    // Outside the test and after the layer's update, so sounds queued in this frame are released
    // in the same frame.
    HearControl::sharedSoundControl()->upPlayEffect();
}
