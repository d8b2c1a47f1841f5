#include "backend/NullBackend.h"

#include "core/Director.h"

#include <cmath>

namespace engine {

NullBackend::NullBackend(float frameWidth, float frameHeight, float frameTime)
    : m_frameTime(frameTime) {
    Director::getInstance()->setFrameSize(frameWidth, frameHeight);
}

void NullBackend::runFrame() {
    Director::getInstance()->mainLoop(m_frameTime);
}

void NullBackend::runFrames(int count) {
    for (int i = 0; i < count; ++i) {
        runFrame();
    }
}

void NullBackend::runSeconds(float seconds) {
    int frames = static_cast<int>(std::lround(seconds / m_frameTime));
    runFrames(frames < 1 ? 1 : frames);
}

void NullBackend::tap(const Vec2& designPoint, int id) {
    Director* director = Director::getInstance();
    director->queueTouch(TouchPhase::Began, id, designPoint);
    director->queueTouch(TouchPhase::Ended, id, designPoint);
}

} // namespace engine
