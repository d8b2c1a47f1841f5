#pragma once
// The director runs the frame loop and owns the scheduler, the action manager
// and the touch and keypad dispatchers. One frame (mainLoop), in this order:
//   1. input that arrived since the last frame (touches, keys), in arrival order;
//   2. per-frame updates in priority order, then timers and one-shot delays;
//   3. actions;
//   4. a pending scene replacement (the old scene exits and is released at the
//      end of this frame);
//   5. drawing, through the renderer a host has set (none: nothing is drawn);
//   6. the autorelease pool drains.
// While the animation is stopped, mainLoop does nothing but drain the pool.
//
// Screen: the frame size is the drawing surface in pixels. Before a design
// resolution is set, the visible size equals the frame size. With FixedWidth
// the full width shows the design width and the visible height follows the
// screen; with FixedHeight the full height shows the design height. The
// visible origin is always (0, 0): the whole frame is visible.
//
// Single instance, created on first use; destroyInstance() ends the running
// scene and frees everything the director owns.

#include "core/Geometry.h"
#include "events/KeypadDispatcher.h"
#include "events/Touch.h"

#include <memory>
#include <vector>

namespace engine {

class ActionManager;
class Renderer;
class Scene;
class Scheduler;
class TouchDispatcher;

enum class ResolutionPolicy { FixedWidth, FixedHeight };

class Director {
public:
    static Director* getInstance();
    static bool hasInstance();
    static void destroyInstance();

    // Scenes -------------------------------------------------------------
    /// Starts the first scene at once (enters it now).
    void runWithScene(Scene* scene);
    /// Replaces the running scene during the next frame, without transition.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return m_runningScene; }

    // Screen -------------------------------------------------------------
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return m_frameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    bool hasDesignResolution() const { return m_hasDesignResolution; }
    ResolutionPolicy getResolutionPolicy() const { return m_policy; }
    /// The design-unit size of the whole frame (equals the visible size).
    Size getWinSize() const { return m_visibleSize; }
    Size getVisibleSize() const { return m_visibleSize; }
    Vec2 getVisibleOrigin() const { return Vec2(0, 0); }
    /// Pixels per design unit.
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    /// Tells the running scene (and one about to replace it) that the visible
    /// size changed: after a new frame size and the design resolution chosen for it.
    void visibleSizeChanged();
    /// A frame pixel (origin top left, y down) in design units (origin bottom left, y up).
    Vec2 convertFramePixelToDesign(float pixelX, float pixelY) const;

    // Frame loop ---------------------------------------------------------
    void setAnimationInterval(double seconds) { m_animationInterval = seconds; }
    double getAnimationInterval() const { return m_animationInterval; }
    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }
    /// Pauses timers and actions (the frame still draws).
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }
    bool isPaused() const { return m_paused; }
    /// Runs one frame of dt seconds.
    void mainLoop(float dt);
    unsigned long getTotalFrames() const { return m_totalFrames; }

    /// The renderer to draw through; not owned; null draws nothing.
    void setRenderer(Renderer* renderer) { m_renderer = renderer; }
    Renderer* getRenderer() const { return m_renderer; }
    /// Draws the running scene through the renderer now (screenshots).
    void drawScene();

    // Input --------------------------------------------------------------
    /// Queues a touch in design units; delivered at the start of the next frame.
    void queueTouch(TouchPhase phase, int id, const Vec2& location);
    void queueKey(Key key);
    /// Delivers queued input now (the start of a frame does this).
    void dispatchQueuedInput();

    Scheduler* getScheduler() const { return m_scheduler.get(); }
    ActionManager* getActionManager() const { return m_actionManager.get(); }
    TouchDispatcher* getTouchDispatcher() const { return m_touchDispatcher.get(); }
    KeypadDispatcher* getKeypadDispatcher() const { return m_keypadDispatcher.get(); }

    ~Director();

private:
    Director();
    void switchToNextScene();
    void updateVisibleSize();

    struct InputEvent {
        bool isKey;
        TouchPhase phase;
        int id;
        Vec2 location;
        Key key;
    };

    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<ActionManager> m_actionManager;
    std::unique_ptr<TouchDispatcher> m_touchDispatcher;
    std::unique_ptr<KeypadDispatcher> m_keypadDispatcher;
    std::vector<InputEvent> m_input;

    Scene* m_runningScene = nullptr; // retained
    Scene* m_nextScene = nullptr;    // retained
    Renderer* m_renderer = nullptr;

    Size m_frameSize;
    Size m_designSize;
    Size m_visibleSize;
    ResolutionPolicy m_policy = ResolutionPolicy::FixedWidth;
    bool m_hasDesignResolution = false;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;

    double m_animationInterval = 1.0 / 60.0;
    bool m_animating = true;
    bool m_paused = false;
    unsigned long m_totalFrames = 0;
};

} // namespace engine
