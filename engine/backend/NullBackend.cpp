/*
 * Steps the director's main loop by hand, passing the same stored frame time on each step.
 */
#include "backend/NullBackend.h"

#include "core/Director.h"

namespace engine {

NullBackend::NullBackend(float frameWidth, float frameHeight, float frameTime)
    : m_frameTime(frameTime) {
    Director::getInstance()->setFrameSize(frameWidth, frameHeight);
}

void NullBackend::runFrame() {
    Director::getInstance()->mainLoop(m_frameTime);
}

void NullBackend::runFrames(int count) {
    // A zero or negative count runs nothing.
    for (int i = 0; i < count; ++i) {
        runFrame();
    }
}

} // namespace engine
