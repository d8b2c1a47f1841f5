#include "DemoApplication.h"

#include "DemoScene.h"

#include "core/Director.h"
#include "core/Scene.h"
#include "platform/AudioEngine.h"

namespace desktop {

namespace {

constexpr float kDesignWidth = 720;
constexpr float kDesignHeight = 1280;

/// The policy that shows the whole design area: its full width on a frame
/// at least as tall as it, its full height on a wider one.
engine::ResolutionPolicy wholeDesignPolicy(const engine::Size& frame) {
    bool atLeastAsTall = frame.height * kDesignWidth >= kDesignHeight * frame.width;
    return atLeastAsTall ? engine::ResolutionPolicy::FixedWidth
                         : engine::ResolutionPolicy::FixedHeight;
}

} // namespace

bool DemoApplication::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    // The visible size is still the frame: no design resolution is set yet.
    director->setDesignResolutionSize(kDesignWidth, kDesignHeight,
                                      wholeDesignPolicy(director->getVisibleSize()));
    director->setAnimationInterval(1.0 / 60.0);
    director->runWithScene(DemoScene::scene());
    return true;
}

void DemoApplication::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
}

void DemoApplication::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    engine::AudioEngine::getInstance()->resumeBackgroundMusic();
}

} // namespace desktop
