#include "DemoApplication.h"

#include "DemoScene.h"
#include "PlayColumnLayout.h"

#include "core/Director.h"
#include "core/Scene.h"
#include "platform/AudioEngine.h"

namespace desktop {

bool DemoApplication::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    // The visible size is still the frame: no design resolution is set yet.
    director->setDesignResolutionSize(PlayColumnLayout::kDesignWidth,
                                      PlayColumnLayout::kDesignHeight,
                                      PlayColumnLayout::policyFor(director->getVisibleSize()));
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
