#pragma once
// The null backend: no window, no sound, no drawing. It drives the director
// with a fixed frame time, so tests run scenes for many frames and see the
// same result every time. A test or benchmark makes one and owns it; it holds
// nothing but the frame time (the director stays the single instance).

namespace engine {

class NullBackend {
public:
    /// Sets the director's frame size (pixels) and the fixed frame time.
    NullBackend(float frameWidth, float frameHeight, float frameTime = 1.0f / 60.0f);

    void runFrame();
    void runFrames(int count);

    float getFrameTime() const { return m_frameTime; }

private:
    float m_frameTime;
};

} // namespace engine
