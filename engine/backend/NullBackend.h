#pragma once
// The null backend: no window, no sound, no drawing. It drives the director
// with a fixed frame time, so tests run scenes for many frames and see the
// same result every time.

#include "core/Geometry.h"

namespace engine {

class NullBackend {
public:
    /// Sets the director's frame size (pixels) and the fixed frame time.
    NullBackend(float frameWidth, float frameHeight, float frameTime = 1.0f / 60.0f);

    void runFrame();
    void runFrames(int count);
    /// Runs as many whole frames as fit in seconds (at least one).
    void runSeconds(float seconds);

    /// Queues a tap (down then up at the same point) for the next frame.
    void tap(const Vec2& designPoint, int id = 0);

    float getFrameTime() const { return m_frameTime; }

private:
    float m_frameTime;
};

} // namespace engine
