#pragma once
// The menu-scene tests' set-up: the progress tests' simulated device (a fresh
// data folder, controlled clock, recording audio and platform answers; see
// SimulatedDeviceTest.h), with this folder's small assets, an engine run by
// the null backend at a chosen frame size with the game's screen policy, and
// every cache and single instance of the menus emptied after each test.

#include "../progress/ProgressTestSupport.h"

#include "data/DownBubbleCSV.h"
#include "data/NewBCSVData.h"
#include "data/UpBubbleCSV.h"
#include "menus/BubbleActing.h"
#include "menus/BubbleGiftBox.h"
#include "menus/BubbleStart.h"
#include "menus/EnterLayer.h"
#include "menus/PapawGoldsLayer.h"
#include "menus/TollgateSprite.h"
#include "menus/UIUtil.h"
#include "menus/ViewAndWall.h"
#include "shell/OnlyScene.h"
#include "shell/PlayColumnLayout.h"
#include "shell/ShellScenes.h"

#include "Engine.h"
#include "backend/NullBackend.h"

#include <memory>

namespace menutest {

class MenuSceneTest : public progresstest::ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        BubbleGiftBox::resetDrawsForTesting();
        // As at launch: the loading screen switches to the shell's scenes.
        installShellScenes();
    }

    void TearDown() override {
        // The scenes leave the stage while the game's instances still exist.
        engine::Director::destroyInstance();
        engine::AutoreleasePool::getInstance()->drain();
        NewBCSVData::destroyInstance();
        DownBubbleCSV::destroyInstance();
        UpBubbleCSV::destroyInstance();
        UIUtil::destroyInstance();
        engine::LayoutReader::destroyInstance();
        engine::LayoutAnimationManager::destroyInstance();
        engine::ArmatureDataManager::destroyInstance();
        engine::TextureCache::destroyInstance();
        engine::FontCache::destroyInstance();
        ProgressTest::TearDown();
    }

    /// The engine at a frame size, with the screen policy the application picks.
    void startEngine(float frameWidth = 720, float frameHeight = 1280) {
        backend = std::make_unique<engine::NullBackend>(frameWidth, frameHeight, kFrameTime);
        PlayColumnLayout::apply(*engine::Director::getInstance(), *GlobalData::sharedGlobalData());
    }

    /// Starts the engine when needed and runs the menu scene, loaded.
    OnlyScene* openMenuScene(int firstScreen) {
        if (!backend) {
            startEngine();
        }
        engine::Director::getInstance()->runWithScene(OnlyScene::scene(firstScreen));
        runSeconds(0.5f);
        return OnlyScene::running();
    }

    void runFrames(int count) { backend->runFrames(count); }
    void runSeconds(float seconds) { runFrames(static_cast<int>(seconds / kFrameTime + 0.5f)); }

    /// A finger down and up at a point (design units); the frame after delivers it.
    void tapAt(const engine::Vec2& point) {
        engine::Director* director = engine::Director::getInstance();
        director->queueTouch(engine::TouchPhase::Began, 0, point);
        director->queueTouch(engine::TouchPhase::Ended, 0, point);
        runFrames(1);
    }
    /// Taps the middle of a node and lets the press feedback (up to 0.1 s) end.
    void tap(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        tapAt(centreOf(node));
        runSeconds(0.2f);
    }
    static engine::Vec2 centreOf(engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
    }
    void pressKey(engine::Key key) {
        engine::Director::getInstance()->queueKey(key);
        runFrames(1);
    }

    static engine::Scene* runningScene() {
        return engine::Director::getInstance()->getRunningScene();
    }
    /// The first direct child of the running scene of that class, or null.
    template <typename T> static T* sceneChild() {
        engine::Scene* scene = runningScene();
        if (!scene) {
            return nullptr;
        }
        for (engine::Node* child : scene->getChildren()) {
            if (auto* typed = dynamic_cast<T*>(child)) {
                return typed;
            }
        }
        return nullptr;
    }
    template <typename T> static T* widgetOf(engine::Node* root, const std::string& name) {
        return engine::findWidget<T>(root, name);
    }

    static constexpr float kFrameTime = 1.0f / 60.0f;
    std::unique_ptr<engine::NullBackend> backend;
};

/// "1536x2048": the name of a parameterised case by its frame size.
inline std::string frameName(float width, float height) {
    return std::to_string(static_cast<int>(width)) + "x" + std::to_string(static_cast<int>(height));
}

} // namespace menutest
