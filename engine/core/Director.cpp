/*
 * Runs the game frame by frame and holds the running scene. In mainLoop queued input goes out
 * first, then the scheduler and actions advance, a pending scene change takes effect, the scene is
 * drawn and the autorelease pool drains. Input and requests to replace a running scene are only
 * stored on arrival and wait for their step in that order. Frame size and design resolution
 * together give the scale between frame pixels and design units.
 */
#include "core/Director.h"

#include "actions/ActionManager.h"
#include "core/AutoreleasePool.h"
#include "core/Scene.h"
#include "core/Scheduler.h"
#include "events/TouchDispatcher.h"
#include "render/Renderer.h"

namespace engine {

namespace {
Director* s_instance = nullptr;
}

Director* Director::getInstance() {
    if (!s_instance) {
        s_instance = new Director();
    }
    return s_instance;
}

bool Director::hasInstance() {
    return s_instance != nullptr;
}

void Director::destroyInstance() {
    if (!s_instance) {
        return;
    }
    Director* director = s_instance;
    // A queued scene was never entered, so it is released without onExit or cleanup.
    if (Scene* next = director->m_nextScene) {
        director->m_nextScene = nullptr;
        next->release();
    }
    if (Scene* running = director->m_runningScene) {
        running->onExit();
        running->cleanup();
        director->m_runningScene = nullptr;
        running->release();
    }
    // Drained while s_instance is still set, so a destructor calling getInstance gets this
    // director, not a new one.
    AutoreleasePool::getInstance()->drain();
    s_instance = nullptr;
    delete director;
    // Releases whatever was added while the director was being deleted.
    AutoreleasePool::getInstance()->drain();
}

Director::Director()
    : m_scheduler(std::make_unique<Scheduler>()),
      m_actionManager(std::make_unique<ActionManager>()),
      m_touchDispatcher(std::make_unique<TouchDispatcher>()),
      m_keypadDispatcher(std::make_unique<KeypadDispatcher>()) {}

Director::~Director() = default;

// Scenes -----------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        return;
    }
    if (m_runningScene) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    // Set before onEnter, so a replaceScene call made there is queued instead of starting a second
    // scene at once.
    m_runningScene = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        return;
    }
    if (!m_runningScene) {
        runWithScene(scene);
        return;
    }
    assignRetained(m_nextScene, scene);
}

void Director::switchToNextScene() {
    Scene* next = m_nextScene;
    // Cleared before the callbacks run: a replaceScene call from onExit or onEnter then stays
    // queued for the next frame.
    m_nextScene = nullptr;
    Scene* old = m_runningScene;
    m_runningScene = next; // the reference taken by replaceScene moves here
    if (old) {
        old->onExit();
        old->cleanup();
        old->autorelease(); // released when this frame's pool drains
    }
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

// Screen -----------------------------------------------------------------

void Director::setFrameSize(float width, float height) {
    m_frameSize = Size(width, height);
    updateVisibleSize();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    m_designSize = Size(width, height);
    m_policy = policy;
    m_hasDesignResolution = width > 0 && height > 0;
    updateVisibleSize();
}

void Director::updateVisibleSize() {
    // A scale of 1 here avoids dividing by a zero size, both below and in
    // convertFramePixelToDesign.
    if (!m_hasDesignResolution || m_frameSize.width <= 0 || m_frameSize.height <= 0) {
        m_visibleSize = m_frameSize;
        m_scaleX = m_scaleY = 1.0f;
        return;
    }
    // With a 640x960 design on a 960x1920 frame, FixedWidth gives scale 1.5 and a visible size of
    // 640x1280; otherwise the scale is 2 and the visible size 480x960.
    float scale = m_policy == ResolutionPolicy::FixedWidth
                      ? m_frameSize.width / m_designSize.width
                      : m_frameSize.height / m_designSize.height;
    m_scaleX = m_scaleY = scale;
    if (m_policy == ResolutionPolicy::FixedWidth) {
        m_visibleSize = Size(m_designSize.width, m_frameSize.height / scale);
    } else {
        m_visibleSize = Size(m_frameSize.width / scale, m_designSize.height);
    }
}

void Director::visibleSizeChanged() {
    // The queued scene is told too, as it may have been laid out for the old size.
    for (Scene* scene : {m_runningScene, m_nextScene}) {
        if (scene) {
            scene->onVisibleSizeChanged();
        }
    }
}

Vec2 Director::convertFramePixelToDesign(float pixelX, float pixelY) const {
    // Frame pixels count down from the top, design units up from the bottom: at scale 2 and frame
    // height 1920, pixel (100, 1820) becomes (50, 50).
    return Vec2(pixelX / m_scaleX, (m_frameSize.height - pixelY) / m_scaleY);
}

// Frame loop -------------------------------------------------------------

void Director::mainLoop(float dt) {
    // While not animating, queued input stays in m_input, but the pool still drains.
    if (!m_animating) {
        AutoreleasePool::getInstance()->drain();
        return;
    }
    ++m_totalFrames;
    dispatchQueuedInput();
    if (!m_paused) {
        m_scheduler->update(dt);
        // Actions keep the scheduler's pace, so a time scale slows everything alike.
        m_actionManager->update(dt * m_scheduler->getTimeScale());
    }
    if (m_nextScene) {
        switchToNextScene();
    }
    drawScene();
    AutoreleasePool::getInstance()->drain();
}

void Director::drawScene() {
    if (!m_renderer) {
        return;
    }
    m_renderer->beginFrame();
    if (m_runningScene) {
        m_runningScene->visit(*m_renderer, AffineTransform::identity());
    }
    m_renderer->endFrame();
}

// Input ------------------------------------------------------------------

void Director::queueTouch(TouchPhase phase, int id, const Vec2& location) {
    m_input.push_back(InputEvent{false, phase, id, location, Key::Back});
}

void Director::queueKey(Key key) {
    m_input.push_back(InputEvent{true, TouchPhase::Began, 0, Vec2(), key});
}

void Director::dispatchQueuedInput() {
    // Swapped out so that input queued by a handler waits for the next frame and cannot disturb
    // this loop.
    std::vector<InputEvent> events;
    events.swap(m_input);
    for (const InputEvent& event : events) {
        if (event.isKey) {
            m_keypadDispatcher->dispatchKey(event.key);
            continue;
        }
        switch (event.phase) {
        case TouchPhase::Began:
            m_touchDispatcher->touchBegan(event.id, event.location);
            break;
        case TouchPhase::Moved:
            m_touchDispatcher->touchMoved(event.id, event.location);
            break;
        case TouchPhase::Ended:
            m_touchDispatcher->touchEnded(event.id, event.location);
            break;
        case TouchPhase::Cancelled:
            m_touchDispatcher->touchCancelled(event.id, event.location);
            break;
        }
    }
}

} // namespace engine
