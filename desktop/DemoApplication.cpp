#include "DemoApplication.h"

#include "DemoScene.h"

#include "core/Director.h"
#include "core/Scene.h"
#include "platform/AudioEngine.h"

namespace desktop {

bool DemoApplication::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    engine::Size frame = director->getVisibleSize(); // the frame, before a design resolution
    double ratio = static_cast<double>(frame.height) / static_cast<double>(frame.width);
    director->setDesignResolutionSize(720, 1280,
                                      ratio > 1.6 ? engine::ResolutionPolicy::FixedWidth
                                                  : engine::ResolutionPolicy::FixedHeight);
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
