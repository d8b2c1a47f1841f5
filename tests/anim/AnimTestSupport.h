#pragma once
// Shared set-up of the armature tests: the engine fixture with the asset root
// on tests/anim/fixtures, a renderer that records what it is asked to draw,
// and helpers that write scratch armature files.

#include "EngineTestSupport.h"
#include "anim/Armature.h"
#include "anim/ArmatureDataManager.h"
#include "anim/Bone.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace anim_testing {

/// Every drawTriangles call: the texture and the vertex positions.
class RecordingRenderer : public engine::Renderer {
public:
    struct Batch {
        engine::Texture2D* texture;
        std::vector<engine::Vec2> positions;
    };

    void beginFrame() override { batches.clear(); }
    void drawTriangles(engine::Texture2D* texture, const engine::RenderVertex* vertices,
                       int vertexCount, const int*, int) override {
        Batch batch{texture, {}};
        for (int i = 0; i < vertexCount; ++i) {
            batch.positions.push_back(vertices[i].position);
        }
        batches.push_back(batch);
    }

    /// The batches drawn with a texture, in draw order.
    std::vector<Batch> batchesOf(const engine::Texture2D* texture) const {
        std::vector<Batch> found;
        for (const Batch& batch : batches) {
            if (batch.texture == texture) {
                found.push_back(batch);
            }
        }
        return found;
    }

    std::vector<Batch> batches;
};

class AnimTest : public testing_support::FixtureAssetsTest {
protected:
    static engine::ArmatureDataManager* manager() {
        return engine::ArmatureDataManager::getInstance();
    }

    /// An armature from a fixture file, added to the running scene at (x, y).
    engine::Armature* addArmature(const std::string& file, const std::string& name, float x = 0,
                                  float y = 0) {
        EXPECT_TRUE(manager()->addArmatureFileInfo(file)) << file;
        engine::Armature* armature = engine::Armature::create(name);
        armature->setPosition(x, y);
        scene->addChild(armature);
        return armature;
    }

    /// Runs one frame of dt seconds (frames of any length, unlike the backend's).
    static void runFrameOf(float dt) { engine::Director::getInstance()->mainLoop(dt); }
};

using testing_support::scratchFolder;
using testing_support::writeFile;

} // namespace anim_testing
