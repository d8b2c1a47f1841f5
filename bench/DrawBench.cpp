// What drawing a scene costs the software renderer, batched against one SDL
// call a draw: level 1's board at rest, drawn offscreen at a phone's 540 x 960
// in the same loop both ways. Counters: the CPU of each in microseconds, their
// ratio (batched / one a draw) and the draw calls and texture switches of a
// batched frame.

#include "BenchBoard.h"
#include "backend/SdlDisplay.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using bench_support::BoardBench;

double drawSeconds(engine::SdlRenderer& renderer, bool batching) {
    renderer.setBatching(batching);
    const auto start = std::chrono::steady_clock::now();
    engine::Director::getInstance()->drawScene();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_DrawLevelOneBoard(benchmark::State& state) {
    std::unique_ptr<engine::SdlDisplay> display =
        engine::SdlDisplay::create(engine::SdlDisplay::Mode::Offscreen, "DrawBench", 540, 960);
    if (!display) {
        state.SkipWithError("no offscreen display");
        return;
    }
    BoardBench bench;
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(540, 960);
    director->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::FixedWidth);
    if (!bench.open(1)) {
        state.SkipWithError("level 1's board did not get ready");
        return;
    }
    engine::SdlRenderer& renderer = display->getRenderer();
    director->setRenderer(&renderer);
    double batched = 0;
    double single = 0;
    for (auto _ : state) {
        batched += drawSeconds(renderer, true);
        single += drawSeconds(renderer, false);
    }
    renderer.setBatching(true);
    director->drawScene();
    const engine::SdlRenderer::FrameCounters counters = renderer.lastFrameCounters();
    director->setRenderer(nullptr);
    const double iterations = static_cast<double>(state.iterations());
    state.counters["batched_us"] = batched / iterations * 1e6;
    state.counters["one_a_draw_us"] = single / iterations * 1e6;
    state.counters["ratio"] = single > 0 ? batched / single : 0;
    state.counters["draw_calls"] = counters.drawCalls;
    state.counters["texture_switches"] = counters.textureSwitches;
}
BENCHMARK(BM_DrawLevelOneBoard)->Unit(benchmark::kMicrosecond);

} // namespace
