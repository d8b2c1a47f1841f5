/*
 * Runs one application at a time and passes it the platform's events: background, foreground and
 * frame size. Events that arrive without an application are ignored, and shutdown() tears down the
 * application and the engine's shared instances in a fixed order.
 */
#include "session/ApplicationSession.h"

#include "anim/ArmatureDataManager.h"
#include "core/AutoreleasePool.h"
#include "core/Director.h"
#include "events/NotificationCenter.h"
#include "platform/AudioEngine.h"
#include "platform/FileUtils.h"
#include "platform/SettingsStore.h"
#include "render/FontCache.h"
#include "render/TextureCache.h"
#include "ui/LayoutAnimationManager.h"
#include "ui/LayoutReader.h"

namespace engine {

ApplicationSession::~ApplicationSession() {
    shutdown();
}

bool ApplicationSession::launch(std::unique_ptr<Application> application) {
    // Ends any earlier application first, so the new one does not inherit its shared instances.
    shutdown();
    m_application = std::move(application);
    m_inBackground = false;
    return m_application && m_application->run();
}

void ApplicationSession::enterBackground() {
    if (m_application && !m_inBackground) {
        m_inBackground = true;
        m_application->applicationDidEnterBackground();
    }
}

void ApplicationSession::enterForeground() {
    if (m_application && m_inBackground) {
        m_inBackground = false;
        m_application->applicationWillEnterForeground();
    }
}

void ApplicationSession::changeFrameSize(int width, int height) {
    if (!m_application || width <= 0 || height <= 0) {
        return;
    }
    Director* director = Director::getInstance();
    // The director has the new size before the application is told, and visibleSizeChanged()
    // follows whatever the application adjusts in response.
    director->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    m_application->applicationDidChangeFrameSize();
    director->visibleSizeChanged();
}

void ApplicationSession::shutdown() {
    if (!m_application) {
        return;
    }
    // The application hears that it goes to the background before it is destroyed, unless it is
    // there already.
    enterBackground();
    Director::destroyInstance();
    AutoreleasePool::getInstance()->drain();
    m_application.reset();
    // The second drain releases what the application's destructor left in the pool, while the
    // caches still exist.
    AutoreleasePool::getInstance()->drain();
    LayoutAnimationManager::destroyInstance();
    LayoutReader::destroyInstance();
    ArmatureDataManager::destroyInstance();
    TextureCache::destroyInstance();
    FontCache::destroyInstance();
    NotificationCenter::destroyInstance();
    SettingsStore::destroyInstance();
    AudioEngine::destroyInstance();
    FileUtils::destroyInstance(); // last: the settings store used its data folder
    m_inBackground = false;
}

} // namespace engine
