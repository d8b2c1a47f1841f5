/*
 * Drives the engine from outside calls: the first surface start launches the session, later ones
 * only replace the drawing surface, and frames, touches and keys are dropped while no session
 * runs. Input is queued on the director rather than handled in the call that brings it. The
 * director holds a plain pointer to the renderer inside m_display, so the order of attaching and
 * destroying matters throughout.
 */
#include "JavaHost.h"

#include "shell/AppDelegate.h"

#include "backend/SdlDisplay.h"
#include "core/Clock.h"
#include "core/Log.h"
#include "events/NotificationCenter.h"
#include "platform/AudioEngine.h"
#include "platform/FileUtils.h"
#include "platform/RecordingAudioEngine.h"

#include <algorithm>

namespace jnihost {

JavaHost& JavaHost::instance() {
    // Never destroyed at exit: the Java VM may still call in while the process
    // ends, and shutdown() is the orderly way out.
    static JavaHost* host = new JavaHost();
    return *host;
}

void JavaHost::setFolders(const std::string& assetRoot, const std::string& dataFolder) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetRoot(assetRoot);
    files->setWritablePath(dataFolder);
}

void JavaHost::makeSurface(int width, int height) {
    engine::Director* director = engine::Director::getInstance();
    // The director lets go of the old renderer before the display that owns it is destroyed, and
    // stays without one if creation fails.
    director->setRenderer(nullptr);
    m_display.reset(); // one SDL display at a time
    m_display =
        engine::SdlDisplay::create(engine::SdlDisplay::Mode::Offscreen, "bubble", width, height);
    if (m_display) {
        director->setRenderer(&m_display->getRenderer());
    } else {
        engine::log("java host: no drawing surface; frames run without drawing");
    }
}

void JavaHost::surfaceStarted(int width, int height) {
    // Frame size, surface and audio engine are set before launch, so the application finds them in
    // place when it starts.
    if (!m_session.isRunning()) {
        engine::Director::getInstance()->setFrameSize(static_cast<float>(width),
                                                      static_cast<float>(height));
        makeSurface(width, height);
        engine::AudioEngine::setInstance(std::make_unique<engine::RecordingAudioEngine>());
        m_lastFrameMillis = -1;
        if (!m_session.launch(std::make_unique<AppDelegate>())) {
            engine::log("java host: the application did not start");
        }
        std::vector<std::function<void()>> waiting;
        // Swapping into a local list keeps the loop valid even if a callback causes another one to
        // be added to m_waitingCallbacks.
        waiting.swap(m_waitingCallbacks);
        for (const std::function<void()>& callback : waiting) {
            callback();
        }
        return;
    }
    // The GL context was made anew: the old surface's textures are gone.
    const engine::Size frame = engine::Director::getInstance()->getFrameSize();
    makeSurface(static_cast<int>(frame.width), static_cast<int>(frame.height));
    // Posted after the new surface is attached, so observers that react by touching textures meet
    // the new renderer.
    engine::NotificationCenter::getInstance()->postNotification(kForegroundNotification);
}

void JavaHost::drawFrame() {
    if (!m_session.isRunning()) {
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    const int64_t now = engine::currentTimeMillis();
    // The animation interval stands in when there is no earlier frame to measure from, which -1
    // marks. Otherwise a gap of 40 ms gives 0.04, one of 3000 ms is cut to 0.25, and a clock that
    // went backwards gives 0.
    float dt = static_cast<float>(director->getAnimationInterval());
    if (m_lastFrameMillis >= 0) {
        dt = std::clamp(static_cast<float>(now - m_lastFrameMillis) / 1000.0f, 0.0f,
                        kMaximumFrameSeconds);
    }
    m_lastFrameMillis = now;
    director->mainLoop(dt);
}

void JavaHost::touches(engine::TouchPhase phase, const std::vector<int>& ids,
                       const std::vector<float>& xs, const std::vector<float>& ys) {
    if (!m_session.isRunning()) {
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    // Arrays of unequal length are read only as far as the shortest: 3 ids with 2 xs and 2 ys
    // queue 2 touches.
    const size_t count = std::min({ids.size(), xs.size(), ys.size()});
    for (size_t i = 0; i < count; ++i) {
        director->queueTouch(phase, ids[i], director->convertFramePixelToDesign(xs[i], ys[i]));
    }
}

bool JavaHost::keyDown(int keyCode) {
    if (!m_session.isRunning() || (keyCode != kKeyCodeBack && keyCode != kKeyCodeMenu)) {
        return false;
    }
    // The guard above let through only two codes, so whatever is not Back is Menu here; a new key
    // needs both places changed.
    engine::Director::getInstance()->queueKey(keyCode == kKeyCodeBack ? engine::Key::Back
                                                                      : engine::Key::Menu);
    return true;
}

void JavaHost::pause() {
    m_session.enterBackground();
}

void JavaHost::resume() {
    // A resume without a matching pause leaves the frame clock alone.
    if (m_session.isInBackground()) {
        m_lastFrameMillis = -1; // the time away is no frame time
        m_session.enterForeground();
    }
}

void JavaHost::deliver(std::function<void()> callback) {
    if (m_session.isRunning()) {
        callback();
    } else {
        m_waitingCallbacks.push_back(std::move(callback));
    }
}

void JavaHost::shutdown() {
    if (!m_session.isRunning()) {
        return;
    }
    // The session ends while the display still exists, so the renderer pointer stays valid during
    // the teardown.
    m_session.shutdown();
    m_display.reset();
}

} // namespace jnihost
