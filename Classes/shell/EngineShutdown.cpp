/*
 * Tears the engine down step by step, so that objects released late can still reach the shared
 * services they use.
 */
#include "EngineShutdown.h"

#include "core/AutoreleasePool.h"
#include "core/Director.h"
#include "events/NotificationCenter.h"
#include "platform/AudioEngine.h"
#include "platform/SettingsStore.h"
#include "render/FontCache.h"
#include "render/TextureCache.h"

void EngineShutdown::run(std::unique_ptr<engine::Application>& application) {
    engine::Director::destroyInstance();
    engine::AutoreleasePool::getInstance()->drain();
    application.reset();
    // A second drain, for objects autoreleased while the application was being deleted; they go
    // before the caches do.
    engine::AutoreleasePool::getInstance()->drain();
    engine::TextureCache::destroyInstance();
    engine::FontCache::destroyInstance();
    engine::NotificationCenter::destroyInstance();
    engine::SettingsStore::destroyInstance();
    engine::AudioEngine::destroyInstance();
}
