// The decoders of outside data the screens wait for: the shipped JPEG
// background decoded, and a line of a dialog measured and drawn at two sizes.
#include "core/AutoreleasePool.h"
#include "platform/FileUtils.h"
#include "render/FontCache.h"
#include "render/Texture2D.h"
#include "render/TrueTypeFont.h"

#include <benchmark/benchmark.h>

namespace {

std::vector<uint8_t> assetBytes(const char* path) {
    std::vector<uint8_t> bytes;
    // The root is set before the read because the paths passed in are relative to it.
    engine::FileUtils::getInstance()->setAssetRoot(BUBBLE_ASSETS_DIR);
    engine::FileUtils::getInstance()->getFileData(path, bytes);
    return bytes;
}

void decodePicture(benchmark::State& state, const char* path) {
    // Read once outside the timed loop, so file access does not count towards the decoding time.
    const std::vector<uint8_t> bytes = assetBytes(path);
    for (auto _ : state) {
        engine::Texture2D* picture = engine::Texture2D::createWithImageData(bytes, path);
        benchmark::DoNotOptimize(picture);
        // Drained on each pass so that autoreleased pictures do not pile up over the iterations;
        // the release is therefore part of the measured time.
        engine::AutoreleasePool::getInstance()->drain();
    }
}
BENCHMARK_CAPTURE(decodePicture, jpeg_720x1280, "photo/bg_game&level&main.jpg")
    ->Unit(benchmark::kMillisecond);

void drawLine(benchmark::State& state) {
    std::unique_ptr<engine::TrueTypeFont> font =
        engine::TrueTypeFont::createFromBytes(assetBytes(engine::FontCache::kDefaultFont));
    const std::vector<uint32_t> text = engine::decodeUtf8("Touch above the launcher and slide to");
    const auto size = static_cast<float>(state.range(0));
    for (auto _ : state) {
        const float width = font->measure(text, size);
        // The cast drops the fraction, and the two extra columns keep the image wider than the
        // measured line: a width of 300.7 gives 302. Measuring and allocating the image are timed
        // along with the drawing.
        engine::CoverageImage image(static_cast<int>(width) + 2, font->lineHeight(size));
        font->drawLine(text, size, 0.0f, 0, image);
        benchmark::DoNotOptimize(image.pixels.data());
    }
}
BENCHMARK(drawLine)->Arg(24)->Arg(48)->Unit(benchmark::kMicrosecond);

} // namespace
