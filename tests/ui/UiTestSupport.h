#pragma once
// The engine fixture with the UI's singletons reset after each test, the
// asset root at tests/ui/fixtures, and touches that go through the director
// like a host's.

#include "EngineTestSupport.h"
#include "platform/FileUtils.h"
#include "render/FontCache.h"
#include "ui/LayoutAnimationManager.h"
#include "ui/LayoutReader.h"

namespace ui_testing {

class UiTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::getInstance()->setAssetRoot(BUBBLE_TEST_DATA_DIR);
    }

    void TearDown() override {
        EngineTest::TearDown();
        engine::LayoutReader::destroyInstance();
        engine::LayoutAnimationManager::destroyInstance();
        engine::TextureCache::destroyInstance();
        engine::FontCache::destroyInstance();
        engine::FileUtils::getInstance()->setAssetRoot("");
    }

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
