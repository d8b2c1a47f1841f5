#include "HostEnvironment.h"

#include "ApplicationFactory.h"

#include "core/AutoreleasePool.h"
#include "core/Director.h"
#include "core/Log.h"
#include "events/NotificationCenter.h"
#include "platform/AudioEngine.h"
#include "platform/FileUtils.h"
#include "platform/SettingsStore.h"
#include "render/FontCache.h"
#include "render/TextureCache.h"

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
}

HostEnvironment::~HostEnvironment() {
    shutdown();
}

bool HostEnvironment::launch() {
    m_application = createApplication();
    if (!m_application->run()) {
        engine::log("bubble: the application did not start");
        return false;
    }
    return true;
}

void HostEnvironment::enterBackground() {
    if (m_application && !m_inBackground) {
        m_inBackground = true;
        m_application->applicationDidEnterBackground();
    }
}

void HostEnvironment::enterForeground() {
    if (m_application && m_inBackground) {
        m_inBackground = false;
        m_application->applicationWillEnterForeground();
    }
}

void HostEnvironment::shutdown() {
    if (!m_application) {
        return;
    }
    enterBackground();
    engine::Director::destroyInstance();
    engine::AutoreleasePool::getInstance()->drain();
    m_application.reset();
    engine::AutoreleasePool::getInstance()->drain();
    engine::TextureCache::destroyInstance();
    engine::FontCache::destroyInstance();
    engine::NotificationCenter::destroyInstance();
    engine::SettingsStore::destroyInstance();
    engine::AudioEngine::destroyInstance();
}

} // namespace desktop
