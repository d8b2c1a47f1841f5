/*
 * Builds a scene that exercises sprites, actions, labels, touch, keys and sound. scene() wraps the
 * layer made by create(), and init() places its nodes by the visible size, so the design
 * resolution has to be set beforehand. From then on update() drives the clock and finished touches
 * drive the bubble, both through pointers that init() fills in and that stay valid because the
 * nodes are children of the layer.
 */
#include "DemoScene.h"

#include "Engine.h"
#include "platform/AudioEngine.h"
#include "render/LabelAtlas.h"
#include "render/LabelTTF.h"

#include <cmath>
#include <cstdio>

namespace desktop {

namespace {
// Size of one character cell in the digit picture. The label starts its character map at '0', so
// ':' is the eleventh cell, directly after '9'.
constexpr int kDigitWidth = 24;
constexpr int kDigitHeight = 32;
} // namespace

engine::Scene* DemoScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    // If the layer can't be created, the caller still gets a scene, just an empty one.
    if (DemoScene* layer = create()) {
        scene->addChild(layer);
    }
    return scene;
}

DemoScene* DemoScene::create() {
    auto* node = new DemoScene();
    return autoreleaseCreated(node, node->init());
}

bool DemoScene::init() {
    if (!Layer::init()) {
        return false;
    }
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    float middle = visible.width * 0.5f;

    addChild(
        engine::LayerColor::create(engine::Color4B(18, 52, 74, 255), visible.width, visible.height),
        -1);
    auto* band = engine::LayerColor::create(engine::Color4B(255, 255, 255, 40), visible.width, 220);
    // Lowered by half its height of 220 to centre it: at a visible height of 1280 it spans 530 to
    // 750.
    band->setPosition(0, visible.height * 0.5f - 110);
    addChild(band, 0);

    m_bubble = engine::Sprite::create(kBubblePicture);
    m_bubble->setPosition(middle, visible.height * 0.5f);
    m_bubble->setScale(2.5f);
    m_bubble->setColor(engine::Color3B(255, 220, 220));
    // A quarter turn a second, without end. It carries no tag, so the stop by tag in onTouchEnded
    // leaves it running.
    m_bubble->runAction(engine::RepeatForever::create(engine::RotateBy::create(4.0f, 360.0f)));
    addChild(m_bubble, 2, 1);

    m_clock = engine::LabelAtlas::create("00:00", kDigitsPicture, kDigitWidth, kDigitHeight, '0');
    m_clock->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_clock->setPosition(middle, visible.height * 0.5f - 220);
    m_clock->setScale(1.5f);
    m_clock->setColor(engine::Color3B(255, 236, 120));
    addChild(m_clock, 1, 2);

    auto* title = engine::LabelTTF::create("Bubble engine demo", "", 40, engine::Size(),
                                           engine::TextHAlignment::Center);
    title->setPosition(middle, visible.height * 0.5f + 250);
    addChild(title, 1, 3);
    auto* hint = engine::LabelTTF::create("Tap to move the bubble\nEsc or Backspace: back", "", 26,
                                          engine::Size(), engine::TextHAlignment::Center);
    hint->setPosition(middle, visible.height * 0.5f - 330);
    hint->setColor(engine::Color3B(190, 215, 230));
    addChild(hint, 1, 4);

    setTouchEnabled(true);
    setKeypadEnabled(true);
    scheduleUpdate();
    engine::AudioEngine::getInstance()->preloadEffect(kTapSound);
    engine::AudioEngine::getInstance()->playBackgroundMusic(kMusic, true);
    return true;
}

bool DemoScene::onTouchBegan(engine::Touch*) {
    return true;
}

void DemoScene::onTouchEnded(engine::Touch* touch) {
    engine::Vec2 at = touch->getLocation();
    engine::log("demo: touch %d ended at (%.0f, %.0f)", touch->getID(), at.x, at.y);
    // Tag 7 marks the move alone. Stopping an unfinished one first keeps two moves from setting
    // the position at once when taps come less than 0.25 seconds apart.
    m_bubble->stopActionByTag(7);
    engine::Action* move = engine::MoveTo::create(0.25f, at);
    move->setTag(7);
    m_bubble->runAction(move);
    engine::AudioEngine::getInstance()->playEffect(kTapSound);
}

void DemoScene::keyBackClicked() {
    engine::log("demo: back key");
    engine::AudioEngine::getInstance()->playEffect(kTapSound);
}

void DemoScene::update(float dt) {
    m_seconds += dt;
    int whole = static_cast<int>(std::floor(m_seconds));
    char text[16];
    // 75.4 seconds show as "01:15". Minutes wrap at 100, which keeps the text at five characters.
    std::snprintf(text, sizeof text, "%02d:%02d", (whole / 60) % 100, whole % 60);
    m_clock->setString(text);
}

} // namespace desktop
