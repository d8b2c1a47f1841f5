#include "HostEnvironment.h"

#include "ApplicationFactory.h"
#include "LevelLaunch.h"
#include "OpJni.h"

#include "core/Director.h"
#include "core/Log.h"
#include "platform/FileUtils.h"

namespace desktop {

HostEnvironment::HostEnvironment(const HostOptions& options)
    : m_options(options), m_platform(std::make_unique<DesktopPlatform>()) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!options.assetRoot.empty()) {
        files->setAssetRoot(options.assetRoot);
    }
    if (!options.dataDir.empty()) {
        files->setWritablePath(options.dataDir);
    }
    engine::Director::getInstance()->setFrameSize(static_cast<float>(options.frameWidth),
                                                  static_cast<float>(options.frameHeight));
    if (!options.demo) {
        // The platform side's two ways back into the game, as a Java host calls them.
        m_platform->setPurchaseHandler(
            [](const std::string& productId) { OpJni::paySucc(productId); });
        m_platform->setRewardHandler([](int coins) { OpJni::coinsReward(coins); });
    }
}

HostEnvironment::~HostEnvironment() {
    // The session first: the application may still reach the platform stand-in.
    m_session.shutdown();
}

bool HostEnvironment::launch() {
    if (!m_options.demo) {
        applySeed(m_options);
    }
    if (!m_session.launch(createApplication(m_options))) {
        engine::log("bubble: the application did not start");
        return false;
    }
    return m_options.demo || openLevelDirectly(m_options);
}

} // namespace desktop
