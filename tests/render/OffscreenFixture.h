#pragma once
// An offscreen SDL display (software renderer, no display, no GPU) driving
// the director, for tests that look at the pixels of a drawn frame.

#include "Engine.h"
#include "backend/SdlDisplay.h"
#include "platform/FileUtils.h"
#include "render/LabelAtlas.h"
#include "render/LabelTTF.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace render_testing {

/// Picture colours are compared with a little slack for blending round-off.
inline bool near(const engine::Color4B& a, const engine::Color4B& b, int tolerance = 3) {
    auto close = [tolerance](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

inline ::testing::AssertionResult colorIs(const engine::Color4B& actual,
                                          const engine::Color4B& expected) {
    if (near(actual, expected)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "colour (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", "
           << int(actual.a) << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", "
           << int(expected.b) << ", " << int(expected.a) << ")";
}

/// A texture of solid-colour columns: columns[i] fills width / n pixels.
inline engine::Texture2D* makeStripeTexture(const std::vector<engine::Color4B>& columns,
                                            int columnWidth, int height, const std::string& key) {
    int width = columnWidth * static_cast<int>(columns.size());
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const engine::Color4B& c = columns[static_cast<size_t>(x / columnWidth)];
            uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    engine::Texture2D* texture = engine::Texture2D::createWithPixels(rgba, width, height, key);
    engine::TextureCache::getInstance()->addTexture(key, texture);
    return texture;
}

class OffscreenTest : public ::testing::Test {
protected:
    void SetUp() override { engine::setLogQuiet(true); }

    void TearDown() override {
        engine::Director::destroyInstance();
        engine::AutoreleasePool::getInstance()->drain();
        engine::TextureCache::destroyInstance();
        display.reset();
        engine::setLogQuiet(false);
    }

    /// Opens a frame of width x height pixels with the design resolution
    /// 720 x 1280 and the given policy, and runs an empty scene.
    void open(int width, int height, engine::ResolutionPolicy policy) {
        display =
            engine::SdlDisplay::create(engine::SdlDisplay::Mode::Offscreen, "test", width, height);
        ASSERT_NE(display, nullptr);
        engine::Director* director = engine::Director::getInstance();
        director->setFrameSize(static_cast<float>(width), static_cast<float>(height));
        director->setDesignResolutionSize(720, 1280, policy);
        director->setRenderer(&display->getRenderer());
        scene = engine::Scene::create();
        director->runWithScene(scene);
    }

    void drawFrame() {
        engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
        ASSERT_TRUE(display->getRenderer().readPixels(width, height, pixels));
    }

    /// The colour of the frame pixel under a design point.
    engine::Color4B at(float designX, float designY) const {
        engine::Director* director = engine::Director::getInstance();
        int x = static_cast<int>(designX * director->getScaleX());
        int y = static_cast<int>(height - designY * director->getScaleY());
        if (x < 0 || y < 0 || x >= width || y >= height) {
            ADD_FAILURE() << "design point (" << designX << ", " << designY << ") is off the frame";
            return {};
        }
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        return engine::Color4B(p[0], p[1], p[2], p[3]);
    }

    std::unique_ptr<engine::SdlDisplay> display;
    engine::Scene* scene = nullptr;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

} // namespace render_testing
