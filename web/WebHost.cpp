#include "WebHost.h"

#include "backend/SdlAudioEngine.h"
#include "core/Director.h"
#include "core/Log.h"
#include "platform/AudioEngine.h"
#include "platform/SettingsStore.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

namespace web {

namespace {
/// The longest step a frame may take: a tab that was away must not make the game jump.
constexpr double kMaxFrameSeconds = 0.1;
} // namespace

WebHost::WebHost(const desktop::HostOptions& options)
    : m_options(options), m_input(options.frameWidth, options.frameHeight) {}

bool WebHost::start() {
    // Fingers give finger events; no mouse copies of them (nor finger copies of the mouse).
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // web/shell.html: the backing store's size for the window as it is now.
    int width = 0;
    int height = 0;
    EM_ASM(
        {
            var size = Module.bubbleFrameSize();
            HEAP32[$0 >> 2] = size[0];
            HEAP32[$1 >> 2] = size[1];
        },
        &width, &height);
    if (width > 0 && height > 0) {
        m_options.frameWidth = width;
        m_options.frameHeight = height;
        m_input.setWindow(width, height, 0, 0);
    }
    // The window's title is the page's.
    m_display = engine::SdlDisplay::create(engine::SdlDisplay::Mode::Canvas, "Bubbles",
                                           m_options.frameWidth, m_options.frameHeight);
    if (!m_display) {
        return false;
    }
    // Browsers start sound only after a gesture; the page resumes it then.
    engine::AudioEngine::setInstance(std::make_unique<engine::SdlAudioEngine>());
    m_environment = std::make_unique<desktop::HostEnvironment>(m_options);
    // Back on the welcome screen leaves the game: the page goes back past its own entry.
    m_environment->platform().setQuitHandler([] { EM_ASM({ Module.bubbleLeave(); }); });
    engine::Director::getInstance()->setRenderer(&m_display->getRenderer());
    if (m_options.editor) {
        m_measurer = std::make_unique<WorkerLevelMeasurer>();
        editor::setLevelMeasurer(m_measurer.get());
    }
    if (!m_environment->launch()) {
        return false;
    }
    // Told at once, not at the next frame: a hidden tab runs no frames.
    emscripten_set_visibilitychange_callback(this, EM_FALSE, &WebHost::visibilityChanged);
    // What the launch flushed (a first run's settings) goes to IndexedDB now.
    syncDataAfterFlush();
    m_lastSeconds = emscripten_get_now() / 1000.0;
    engine::log("bubble: page running (%dx%d)", m_options.frameWidth, m_options.frameHeight);
    return true;
}

void WebHost::frame() {
    handleEvents();
    const double now = emscripten_get_now() / 1000.0;
    const float dt = static_cast<float>(std::clamp(now - m_lastSeconds, 0.0, kMaxFrameSeconds));
    m_lastSeconds = now;
    m_environment->platform().update(dt);
    engine::Director::getInstance()->mainLoop(dt);
    syncDataAfterFlush();
    if (!m_firstFrameLogged) {
        m_firstFrameLogged = true;
        engine::log("bubble: first frame drawn");
    }
}

void WebHost::resize(int width, int height) {
    if (width <= 0 || height <= 0 ||
        (width == m_options.frameWidth && height == m_options.frameHeight)) {
        return;
    }
    m_options.frameWidth = width;
    m_options.frameHeight = height;
    SDL_SetWindowSize(m_display->getWindow(), width, height);
    engine::Director::getInstance()->setFrameSize(static_cast<float>(width),
                                                  static_cast<float>(height));
    m_input.setWindow(width, height, 0, 0);
    engine::log("bubble: frame %dx%d", width, height);
}

void WebHost::settle(int width, int height) {
    if (width <= 0 || height <= 0) {
        return;
    }
    m_options.frameWidth = width;
    m_options.frameHeight = height;
    SDL_SetWindowSize(m_display->getWindow(), width, height);
    m_input.setWindow(width, height, 0, 0);
    m_environment->changeFrameSize(width, height);
    engine::log("bubble: frame %dx%d", width, height);
}

void WebHost::back() {
    engine::Director::getInstance()->queueKey(engine::Key::Back);
}

void WebHost::handleEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type != SDL_QUIT && event.type != SDL_WINDOWEVENT) {
            m_input.handle(event);
        }
    }
}

EM_BOOL WebHost::visibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void* host) {
    static_cast<WebHost*>(host)->setHidden(event->hidden != 0);
    return EM_FALSE;
}

void WebHost::setHidden(bool hidden) {
    if (hidden == m_hidden) {
        return;
    }
    m_hidden = hidden;
    engine::log(hidden ? "bubble: page hidden, the game is in the background"
                       : "bubble: page shown, the game is back");
    if (hidden) {
        m_environment->enterBackground();
        // No frame runs while the tab is hidden, and it may be closed next.
        syncDataAfterFlush();
    } else {
        m_environment->enterForeground();
        m_lastSeconds = emscripten_get_now() / 1000.0;
    }
}

void WebHost::syncDataAfterFlush() {
    const unsigned long flushes = engine::SettingsStore::getInstance()->getFlushCount();
    if (flushes == m_flushesSynced) {
        return;
    }
    m_flushesSynced = flushes;
    // web/data.js: writes the data folder to IndexedDB, one write at a time.
    EM_ASM({ Module.bubbleSaveData(); });
}

std::string WebHost::setting(const std::string& key) {
    return engine::SettingsStore::getInstance()->getStringForKey(key);
}

bool WebHost::setSetting(const std::string& key, const std::string& value) {
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    store->setStringForKey(key, value);
    return store->flush();
}

} // namespace web
