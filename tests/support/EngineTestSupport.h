#pragma once
// Shared set-up for tests that run the engine headless: a fresh director with
// a 720 x 1280 frame, a running scene, the log silenced, and everything torn
// down (and the autorelease pool drained) after each test.

#include "Engine.h"
#include "LogCapture.h"
#include "backend/NullBackend.h"
#include "platform/FileUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace testing_support {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogQuiet(true);
        backend = std::make_unique<engine::NullBackend>(720.0f, 1280.0f);
        engine::Director::getInstance()->setDesignResolutionSize(
            720, 1280, engine::ResolutionPolicy::FixedWidth);
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
    }

    void TearDown() override {
        engine::Director::destroyInstance();
        engine::NotificationCenter::destroyInstance();
        engine::AutoreleasePool::getInstance()->drain();
        engine::setLogQuiet(false);
    }

    void runFrames(int count) { backend->runFrames(count); }

    /// A plain node added to the running scene.
    engine::Node* addNode() {
        engine::Node* node = engine::Node::create();
        scene->addChild(node);
        return node;
    }

    std::unique_ptr<engine::NullBackend> backend;
    engine::Scene* scene = nullptr;
};

/// The engine fixture with the asset root at the test folder's fixtures/ and
/// every content cache (pictures, fonts, layouts, layout animations,
/// armatures) emptied after each test.
class FixtureAssetsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::getInstance()->setAssetRoot(BUBBLE_TEST_DATA_DIR);
    }

    void TearDown() override {
        EngineTest::TearDown();
        engine::LayoutReader::destroyInstance();
        engine::LayoutAnimationManager::destroyInstance();
        engine::ArmatureDataManager::destroyInstance();
        engine::TextureCache::destroyInstance();
        engine::FontCache::destroyInstance();
        engine::FileUtils::getInstance()->setAssetRoot("");
    }
};

/// A folder of the current test's own under the build folder, created when
/// missing: ctest runs each case in its own process, in parallel.
inline std::string scratchFolder(const std::string& area) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    std::replace(name.begin(), name.end(), '/', '_'); // parameterised tests
    std::string folder = std::string(BUBBLE_BINARY_DIR) + "/" + area + "/" + name;
    engine::FileUtils::createDirectories(folder);
    return folder;
}

inline void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

} // namespace testing_support
