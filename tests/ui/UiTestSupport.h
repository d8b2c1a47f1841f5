#pragma once
// The engine fixture with the asset root at tests/ui/fixtures, the content
// caches emptied after each test, and touches that go through the director
// like a host's.

#include "EngineTestSupport.h"

namespace ui_testing {

class UiTest : public testing_support::FixtureAssetsTest {
protected:
    /// Queues one touch phase and runs the frame that delivers it.
    void touch(engine::TouchPhase phase, float x, float y, int id = 0) {
        engine::Director::getInstance()->queueTouch(phase, id, engine::Vec2(x, y));
        runFrames(1);
    }
    void down(float x, float y, int id = 0) { touch(engine::TouchPhase::Began, x, y, id); }
    void move(float x, float y, int id = 0) { touch(engine::TouchPhase::Moved, x, y, id); }
    void up(float x, float y, int id = 0) { touch(engine::TouchPhase::Ended, x, y, id); }
    void tap(float x, float y) {
        down(x, y);
        up(x, y);
    }
};

} // namespace ui_testing
