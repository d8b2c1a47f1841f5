// The SDL renderer's own duties: clip rectangles, a frame inside a larger
// window, flips, texture uploads that
// follow the textures' lives, and a renderer that dies before its textures.

#include "OffscreenFixture.h"

#include <algorithm>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

using engine::Color4B;
using render_testing::colorIs;

namespace {

/// Allocations made while it lives are not reported as leaks (a sanitizer
/// build); elsewhere it does nothing.
struct LeakCheckPause {
#if defined(__SANITIZE_ADDRESS__)
    LeakCheckPause() {
        __lsan_disable();
    }
    ~LeakCheckPause() {
        __lsan_enable();
    }
#endif
};

// Drives the renderer by two routes and judges it by the pixels read back. Direct tests issue
// quads between beginFrame and endFrame, while the others build a scene and let the director draw
// it. Both routes refill the fixture's width, height and pixels, which at() needs, so a frame has
// to be drawn before a colour is looked up. Points are in design units with y pointing up, and
// this fixture's 360 x 640 frame halves them. The later tests follow texture uploads across frames
// and renderers, then compare large gradients with computed texels.
class SdlRendererTest : public render_testing::OffscreenTest {
protected:
    void SetUp() override {
        // Comes first so that the log is already quiet when the display is created.
        OffscreenTest::SetUp();
        open(360, 640, engine::ResolutionPolicy::FixedWidth); // half a pixel per design unit
    }

    /// Draws straight through the renderer, as a node's draw would.
    template <typename DrawCalls> void drawDirect(DrawCalls calls) {
        engine::Renderer& renderer = display->getRenderer();
        renderer.beginFrame();
        calls(renderer);
        renderer.endFrame();
        ASSERT_TRUE(display->getRenderer().readPixels(width, height, pixels));
    }

    // Draws a solid rectangle: no texture and an empty source rectangle leave just the colour. The
    // quad carries only a size, so the position has to travel in the transform's translation.
    static void fill(engine::Renderer& renderer, const engine::Rect& rect, const Color4B& color) {
        engine::AffineTransform at;
        at.tx = rect.origin.x;
        at.ty = rect.origin.y;
        renderer.drawQuad(nullptr, engine::Rect(), at, rect.size, color);
    }
};

// The outer clip spans 100..500 and the inner one 300..700 on both axes. x = 550 lies within the
// inner clip's own range, so it stays black only if the two are intersected. After the first pop,
// (200, 120) turns red because the inner clip is gone, while (50, 120) stays black because the
// outer one still holds.
TEST_F(SdlRendererTest, NestedClipsIntersectAndPopRestores) {
    drawDirect([](engine::Renderer& renderer) {
        renderer.pushClip(engine::Rect(100, 100, 400, 400));
        renderer.pushClip(engine::Rect(300, 300, 400, 400)); // overlap: 300..500
        fill(renderer, engine::Rect(0, 0, 720, 1280), Color4B(0, 255, 0, 255));
        renderer.popClip();
        fill(renderer, engine::Rect(0, 0, 720, 150), Color4B(255, 0, 0, 255)); // only 100..150
        renderer.popClip();
        fill(renderer, engine::Rect(0, 1200, 720, 80), Color4B(0, 0, 255, 255)); // unclipped
    });
    EXPECT_TRUE(colorIs(at(400, 400), Color4B(0, 255, 0, 255)));
    EXPECT_TRUE(colorIs(at(250, 400), Color4B(0, 0, 0, 255))) << "outside the inner clip";
    EXPECT_TRUE(colorIs(at(550, 400), Color4B(0, 0, 0, 255))) << "outside the outer clip";
    EXPECT_TRUE(colorIs(at(200, 120), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(colorIs(at(50, 120), Color4B(0, 0, 0, 255)));
    EXPECT_TRUE(colorIs(at(50, 1240), Color4B(0, 0, 255, 255)));
}

TEST_F(SdlRendererTest, AFrameInsideAWiderWindowDrawsAndClipsThereWithBarsBeside) {
    // A window resized wider than the frame's shape: the 360 x 640 frame sits
    // 100 pixels in from the left of a 560 x 640 window.
    display = engine::SdlDisplay::create(engine::SdlDisplay::Mode::Offscreen, "framed", 560, 640);
    ASSERT_NE(display, nullptr);
    engine::Director::getInstance()->setRenderer(&display->getRenderer());
    display->getRenderer().setFrameRect(100, 0, 360, 640);
    drawDirect([](engine::Renderer& renderer) {
        renderer.pushClip(engine::Rect(100, 100, 400, 400));
        fill(renderer, engine::Rect(0, 0, 720, 1280), Color4B(0, 255, 0, 255));
        renderer.popClip();
        fill(renderer, engine::Rect(0, 0, 720, 100), Color4B(255, 0, 0, 255));
    });
    ASSERT_EQ(width, 560);
    ASSERT_EQ(height, 640);
    // Window pixels, top left: design (x, y) of the frame is (100 + x / 2, 640 - y / 2).
    auto pixel = [this](int x, int y) {
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        return Color4B(p[0], p[1], p[2], p[3]);
    };
    const Color4B black(0, 0, 0, 255);
    EXPECT_TRUE(colorIs(pixel(250, 490), Color4B(0, 255, 0, 255))) << "inside the clip";
    EXPECT_TRUE(colorIs(pixel(125, 490), black)) << "left of the clip, inside the frame";
    EXPECT_TRUE(colorIs(pixel(102, 620), Color4B(255, 0, 0, 255))) << "the frame's bottom strip";
    EXPECT_TRUE(colorIs(pixel(457, 620), Color4B(255, 0, 0, 255))) << "its right end";
    for (int x : {50, 98, 462, 510}) {
        EXPECT_TRUE(colorIs(pixel(x, 620), black)) << "the bar at x " << x;
    }
}

TEST_F(SdlRendererTest, FlipAndOpacityOfSprites) {
    // Two columns of 50 make a 100 x 100 picture. Centred on x = 200 it covers 150..250, so 180
    // samples the red half and 220 the blue one; the flipped copy around 500 must show them the
    // other way round.
    render_testing::makeStripeTexture({Color4B(255, 0, 0, 255), Color4B(0, 0, 255, 255)}, 50, 100,
                                      "test/red-blue");
    auto* plain = engine::Sprite::create("test/red-blue");
    plain->setPosition(200, 600);
    scene->addChild(plain);
    auto* flipped = engine::Sprite::create("test/red-blue");
    flipped->setPosition(500, 600);
    flipped->setFlipX(true);
    scene->addChild(flipped);
    auto* faded = engine::Sprite::create("test/red-blue");
    faded->setPosition(200, 900);
    // Half opacity over black leaves 255 * 128 / 255 = 128 in the lit channel.
    faded->setOpacity(128); // over the black clear colour
    scene->addChild(faded);
    drawFrame();
    EXPECT_TRUE(colorIs(at(180, 900), Color4B(128, 0, 0, 255)));
    EXPECT_TRUE(colorIs(at(220, 900), Color4B(0, 0, 128, 255)));
    EXPECT_TRUE(colorIs(at(180, 600), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(colorIs(at(220, 600), Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(colorIs(at(480, 600), Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(colorIs(at(520, 600), Color4B(255, 0, 0, 255)));
}

TEST_F(SdlRendererTest, TransparentDrawsCostNoCallAndLeaveThePixels) {
    drawDirect([](engine::Renderer& renderer) {
        fill(renderer, engine::Rect(100, 100, 200, 200), Color4B(255, 0, 0, 0));
    });
    EXPECT_EQ(display->getRenderer().lastFrameCounters().drawCalls, 0);
    EXPECT_TRUE(colorIs(at(200, 200), Color4B(0, 0, 0, 255)));

    drawDirect([](engine::Renderer& renderer) {
        fill(renderer, engine::Rect(0, 0, 720, 1280), Color4B(0, 255, 0, 255));
        fill(renderer, engine::Rect(100, 100, 200, 200), Color4B(255, 0, 0, 0));
        fill(renderer, engine::Rect(400, 100, 200, 200), Color4B(0, 0, 255, 255));
    });
    EXPECT_EQ(display->getRenderer().lastFrameCounters().drawCalls, 1);
    EXPECT_TRUE(colorIs(at(200, 200), Color4B(0, 255, 0, 255)));
    EXPECT_TRUE(colorIs(at(500, 200), Color4B(0, 0, 255, 255)));
}

TEST_F(SdlRendererTest, ADrawJoinsAnEarlierBatchOfItsTextureOnlyOverPixelsNothingLaterCovers) {
    render_testing::makeStripeTexture({Color4B(255, 0, 0, 255)}, 40, 40, "test/page");
    render_testing::makeStripeTexture({Color4B(0, 0, 255, 255)}, 40, 40, "test/label");
    auto add = [this](const char* texture, float x, float y) {
        auto* sprite = engine::Sprite::create(texture);
        sprite->setPosition(x, y);
        scene->addChild(sprite);
    };
    // page, label, page, each apart: the second page draw joins the first.
    add("test/page", 100, 100);
    add("test/label", 300, 100);
    add("test/page", 500, 100);
    drawFrame();
    EXPECT_EQ(display->getRenderer().lastFrameCounters().drawCalls, 2);
    EXPECT_EQ(display->getRenderer().lastFrameCounters().textureSwitches, 1);

    // A page draw over the label stays after it; a label over the first batch
    // joins the label batch, which is drawn after that one.
    add("test/page", 300, 100);
    add("test/label", 500, 100);
    drawFrame();
    EXPECT_EQ(display->getRenderer().lastFrameCounters().drawCalls, 3);
    EXPECT_TRUE(colorIs(at(300, 100), Color4B(255, 0, 0, 255))) << "the page over the label";
    EXPECT_TRUE(colorIs(at(500, 100), Color4B(0, 0, 255, 255))) << "the label over the page";
    EXPECT_TRUE(colorIs(at(100, 100), Color4B(255, 0, 0, 255)));

    // The gap between two draws of a batch is no obstacle: the label batch
    // spans 100..500 across y 100 and the page draw at (300, 100) between its
    // draws joins the first page batch.
    scene->removeAllChildren();
    add("test/page", 300, 400);
    add("test/label", 100, 100);
    add("test/label", 500, 100);
    add("test/page", 300, 100);
    drawFrame();
    EXPECT_EQ(display->getRenderer().lastFrameCounters().drawCalls, 2);
    EXPECT_TRUE(colorIs(at(300, 100), Color4B(255, 0, 0, 255)));
}

TEST_F(SdlRendererTest, ACrowdOfOverlappingDrawsLooksTheSameBatchedAsOneCallADraw) {
    const char* textures[] = {"test/crowd-a", "test/crowd-b", "test/crowd-c"};
    render_testing::makeStripeTexture({Color4B(255, 0, 0, 255), Color4B(0, 255, 0, 200)}, 20, 40,
                                      textures[0]);
    render_testing::makeStripeTexture({Color4B(0, 0, 255, 160)}, 30, 30, textures[1]);
    render_testing::makeStripeTexture({Color4B(255, 255, 0, 255), Color4B(0, 255, 255, 90)}, 8, 24,
                                      textures[2]);
    unsigned seed = 12345;
    auto next = [&seed](unsigned range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    for (int i = 0; i < 300; ++i) {
        auto* sprite = engine::Sprite::create(textures[next(3)]);
        sprite->setPosition(static_cast<float>(next(720)), static_cast<float>(next(1280)));
        sprite->setRotation(static_cast<float>(next(4) * 30));
        sprite->setScale(0.5f + static_cast<float>(next(5)) * 0.5f);
        scene->addChild(sprite);
    }
    engine::SdlRenderer& renderer = display->getRenderer();
    renderer.setBatching(false);
    drawFrame();
    const std::vector<uint8_t> oneADraw = pixels;
    const int callsOneADraw = renderer.lastFrameCounters().drawCalls;
    renderer.setBatching(true);
    drawFrame();
    EXPECT_LT(renderer.lastFrameCounters().drawCalls, callsOneADraw / 2);
    EXPECT_TRUE(pixels == oneADraw) << "a reordered draw covered or uncovered a pixel";
}

TEST_F(SdlRendererTest, AGlSurfaceOffscreenDrawsFlipsAndClipsInOneCallATexture) {
    // The GL path gathers indexed quads; the software path never takes it.
    // The GL driver keeps allocations until exit, from modules no suppression
    // can name; this test's own code is leak-checked by the others.
    [[maybe_unused]] const LeakCheckPause driverAllocations;
    engine::Director::getInstance()->setRenderer(nullptr);
    display.reset();
    engine::setLogQuiet(true);
    display = engine::SdlDisplay::create(engine::SdlDisplay::Mode::OffscreenGl, "gl", 360, 640);
    engine::setLogQuiet(false);
    if (!display) {
        GTEST_SKIP() << "no GL ES renderer through EGL here";
    }
    engine::Director::getInstance()->setRenderer(&display->getRenderer());
    render_testing::makeStripeTexture({Color4B(255, 0, 0, 255), Color4B(0, 0, 255, 255)}, 50, 100,
                                      "test/gl-red-blue");
    auto* plain = engine::Sprite::create("test/gl-red-blue");
    plain->setPosition(200, 600);
    scene->addChild(plain);
    auto* flipped = engine::Sprite::create("test/gl-red-blue");
    flipped->setPosition(500, 600);
    flipped->setFlipX(true);
    scene->addChild(flipped);
    drawFrame();
    EXPECT_EQ(display->getRenderer().lastFrameCounters().drawCalls, 1);
    EXPECT_TRUE(colorIs(at(180, 600), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(colorIs(at(220, 600), Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(colorIs(at(480, 600), Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(colorIs(at(520, 600), Color4B(255, 0, 0, 255)));

    drawDirect([](engine::Renderer& renderer) {
        renderer.pushClip(engine::Rect(100, 100, 400, 400));
        fill(renderer, engine::Rect(0, 0, 720, 1280), Color4B(0, 255, 0, 255));
        renderer.popClip();
    });
    EXPECT_TRUE(colorIs(at(300, 300), Color4B(0, 255, 0, 255)));
    EXPECT_TRUE(colorIs(at(50, 300), Color4B(0, 0, 0, 255))) << "outside the clip";
    TearDown(); // the GL display goes while the pause lasts (the fixture's again is a no-op)
}

TEST_F(SdlRendererTest, UploadsFollowTheTexturesLives) {
    engine::Texture2D* texture =
        render_testing::makeStripeTexture({Color4B(9, 9, 9, 255)}, 4, 4, "test/short-lived");
    auto* sprite = engine::Sprite::create("test/short-lived");
    scene->addChild(sprite);
    drawFrame();
    EXPECT_EQ(display->getRenderer().uploadedTextureCount(), 1u);
    drawFrame();
    EXPECT_EQ(display->getRenderer().uploadedTextureCount(), 1u) << "uploaded once, not per frame";
    EXPECT_NE(texture->getRendererHandle(), nullptr);

    // The sprite and the cache both keep the texture in use, so both have to let go before the
    // drain can end its life. The texture pointer must not be used after that.
    sprite->removeFromParent();
    engine::TextureCache::getInstance()->removeTextureForKey("test/short-lived");
    engine::AutoreleasePool::getInstance()->drain(); // the sprite and with it the texture die
    EXPECT_EQ(display->getRenderer().uploadedTextureCount(), 0u);
}

TEST_F(SdlRendererTest, TexturesOutliveTheRendererAndUploadAgain) {
    engine::Texture2D* texture =
        render_testing::makeStripeTexture({Color4B(0, 255, 0, 255)}, 8, 8, "test/survivor");
    auto* sprite = engine::Sprite::create("test/survivor");
    sprite->setPosition(360, 640);
    scene->addChild(sprite);
    drawFrame();
    // Proves that the first renderer really uploaded the texture; without that, the second upload
    // below would show nothing about recovery.
    ASSERT_NE(texture->getRendererHandle(), nullptr);

    // A new display (and renderer) while the texture lives on in the cache.
    engine::Director::getInstance()->setRenderer(nullptr);
    // The director was detached first because its renderer belongs to this display and goes away
    // with it.
    display.reset();
    display = engine::SdlDisplay::create(engine::SdlDisplay::Mode::Offscreen, "again", 360, 640);
    ASSERT_NE(display, nullptr);
    // The new display has the old frame size, so the director's frame and design sizes still
    // apply.
    engine::Director::getInstance()->setRenderer(&display->getRenderer());
    drawFrame();
    EXPECT_TRUE(colorIs(at(360, 640), Color4B(0, 255, 0, 255)));
    // The handle from the first renderer was not reused: the new one made its own upload.
    EXPECT_EQ(display->getRenderer().uploadedTextureCount(), 1u);
}

TEST(SdlDisplayTest, OffscreenNeedsNoDisplayWhateverDriverTheEnvironmentNames) {
    // A desktop session often exports its window system's driver; a headless
    // run from it (or over a remote shell without that display) stays offscreen.
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    // This test has no fixture to quiet the log for it.
    engine::setLogQuiet(true);
    std::unique_ptr<engine::SdlDisplay> display =
        engine::SdlDisplay::create(engine::SdlDisplay::Mode::Offscreen, "env", 8, 8);
    // The log setting and the variable are both cleared before the first assertion, because a
    // failing ASSERT returns at once and would carry them into later tests.
    engine::setLogQuiet(false);
    unsetenv("SDL_VIDEODRIVER");
    ASSERT_NE(display, nullptr);
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    EXPECT_TRUE(display->getRenderer().readPixels(width, height, pixels));
    EXPECT_EQ(width, 8);
}

} // namespace

namespace {

/// A picture whose every texel differs from its neighbours: red follows x,
/// green follows y, blue is their sum.
engine::Texture2D* makeGradientTexture(int width, int height, const std::string& key) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            // Dividing by width - 1 makes the last column reach exactly 255: at width 720, x = 719
            // gives 719 * 255 / 719. Width and height must therefore be at least 2.
            p[0] = static_cast<uint8_t>(x * 255 / (width - 1));
            p[1] = static_cast<uint8_t>(y * 255 / (height - 1));
            p[2] = static_cast<uint8_t>((x + y) * 255 / (width + height - 2));
            p[3] = 255;
        }
    }
    engine::Texture2D* texture = engine::Texture2D::createWithPixels(rgba, width, height, key);
    // Sprite::create finds the picture in the cache under this key.
    engine::TextureCache::getInstance()->addTexture(key, texture);
    return texture;
}

class LargePictureTest : public render_testing::OffscreenTest {};

TEST_F(LargePictureTest, AFullScreenPictureDrawnOneToOneHasNoSeam) {
    // Each frame pixel shows its own texel, on both sides of the quad's diagonal.
    open(720, 1280, engine::ResolutionPolicy::FixedWidth);
    // Frame, design area and picture are all 720 x 1280, so one texel falls on one pixel.
    makeGradientTexture(720, 1280, "test/gradient");
    auto* picture = engine::Sprite::create("test/gradient");
    picture->setPosition(360, 640);
    scene->addChild(picture);
    drawFrame();
    // Misses are counted and checked once, so a broken frame gives a single failure instead of
    // thousands.
    int wrong = 0;
    for (int y = 0; y < height; y += 7) {
        for (int x = 0; x < width; x += 5) {
            const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
            // The picture's first row is its top, as the frame's is.
            Color4B expected(static_cast<uint8_t>(x * 255 / (width - 1)),
                             static_cast<uint8_t>(y * 255 / (height - 1)),
                             static_cast<uint8_t>((x + y) * 255 / (width + height - 2)), 255);
            if (!render_testing::near(Color4B(p[0], p[1], p[2], p[3]), expected, 4)) {
                ++wrong;
            }
        }
    }
    EXPECT_EQ(wrong, 0) << "pixels that show another texel than their own";
}

TEST_F(LargePictureTest, APictureStretchedOverATabletScreenShowsEveryPartWhereItBelongs) {
    // 1536 x 2048 shows 960 x 1280 design units at 1.6 pixels a unit.
    open(1536, 2048, engine::ResolutionPolicy::FixedHeight);
    const int pictureWidth = 600;
    const int pictureHeight = 800;
    makeGradientTexture(pictureWidth, pictureHeight, "test/panel");
    auto* picture = engine::Sprite::create("test/panel");
    picture->setScaleX(960.0f / pictureWidth);
    picture->setScaleY(1280.0f / pictureHeight);
    picture->setPosition(480, 640);
    scene->addChild(picture);
    drawFrame();
    int wrong = 0;
    for (int y = 1; y < height - 1; y += 9) {
        for (int x = 1; x < width - 1; x += 9) {
            // The texel under the pixel's centre, in the picture's own units.
            float u =
                std::clamp((x + 0.5f) * pictureWidth / width - 0.5f, 0.0f, pictureWidth - 1.0f);
            float v =
                std::clamp((y + 0.5f) * pictureHeight / height - 0.5f, 0.0f, pictureHeight - 1.0f);
            Color4B expected(
                static_cast<uint8_t>(u * 255 / (pictureWidth - 1)),
                static_cast<uint8_t>(v * 255 / (pictureHeight - 1)),
                static_cast<uint8_t>((u + v) * 255 / (pictureWidth + pictureHeight - 2)), 255);
            const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
            if (!render_testing::near(Color4B(p[0], p[1], p[2], p[3]), expected, 4)) {
                ++wrong;
            }
        }
    }
    EXPECT_EQ(wrong, 0) << "pixels left undrawn or showing another part of the picture";
}

} // namespace
