// What drawing a scene costs: level 1's board at rest at a phone's 540 x 960,
// drawn as the game draws it (pictures from atlases, batched) and as it was
// drawn before (every picture its own texture, one SDL call a draw), in one
// run: offscreen with SDL's software renderer, and in a window with SDL's
// default renderer when there is a window system (xvfb-run gives Mesa's
// software GL). Counters: the process's CPU a draw in microseconds for each,
// their ratio, and the draw calls and texture switches of a frame each way.

#include "BenchBoard.h"
#include "backend/SdlDisplay.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <memory>

namespace {

using bench_support::BoardBench;

/// CPU seconds this process has spent (every thread: a GL driver's too).
double processSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double drawSeconds(engine::SdlRenderer& renderer, bool batching) {
    renderer.setBatching(batching);
    const double start = processSeconds();
    engine::Director::getInstance()->drawScene();
    return processSeconds() - start;
}

/// The shipped assets without their atlases (linked), in the temporary folder.
std::string assetsWithoutAtlases() {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / "bubble-bench-no-atlases";
    fs::remove_all(root);
    fs::create_directories(root);
    for (const fs::directory_entry& entry : fs::directory_iterator(BUBBLE_ASSETS_DIR)) {
        if (entry.path().filename() != "atlas") {
            fs::create_directory_symlink(fs::absolute(entry.path()),
                                         root / entry.path().filename());
        }
    }
    return root.string();
}

/// Level 1's board at rest on the display, drawn `draws` times (or as long as
/// the benchmark's loop runs when state is given); seconds of CPU a draw.
double drawLevelOne(engine::SdlDisplay& display, const std::string& assets, bool batching,
                    benchmark::State* state, int draws,
                    engine::SdlRenderer::FrameCounters& counters) {
    BoardBench bench(assets);
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(540, 960);
    director->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::FixedWidth);
    if (!bench.open(1)) {
        return -1;
    }
    engine::SdlRenderer& renderer = display.getRenderer();
    director->setRenderer(&renderer);
    double seconds = 0;
    int drawn = 0;
    if (state) {
        for (auto _ : *state) {
            seconds += drawSeconds(renderer, batching);
            ++drawn;
        }
    } else {
        for (; drawn < draws; ++drawn) {
            seconds += drawSeconds(renderer, batching);
        }
    }
    counters = renderer.lastFrameCounters();
    renderer.setBatching(true);
    director->setRenderer(nullptr);
    engine::TextureCache::destroyInstance(); // the next run reads its own assets
    return drawn > 0 ? seconds / drawn : 0;
}

/// Level 1's board as the game draws it now (atlases, batched) against as it
/// was drawn before (every picture its own texture, one call a draw).
void drawLevelOneBoard(benchmark::State& state, engine::SdlDisplay::Mode mode) {
    std::unique_ptr<engine::SdlDisplay> display =
        engine::SdlDisplay::create(mode, "DrawBench", 540, 960);
    if (!display) {
        state.SkipWithError("no display");
        return;
    }
    engine::SdlRenderer::FrameCounters now;
    engine::SdlRenderer::FrameCounters before;
    const double batched = drawLevelOne(*display, BUBBLE_ASSETS_DIR, true, &state, 0, now);
    const int draws = static_cast<int>(state.iterations());
    const double single =
        drawLevelOne(*display, assetsWithoutAtlases(), false, nullptr, std::max(draws, 1), before);
    if (batched < 0 || single < 0) {
        state.SkipWithError("level 1's board did not get ready");
        return;
    }
    state.counters["batched_atlas_us"] = batched * 1e6;
    state.counters["one_a_draw_us"] = single * 1e6;
    state.counters["ratio"] = single > 0 ? batched / single : 0;
    state.counters["draw_calls"] = now.drawCalls;
    state.counters["texture_switches"] = now.textureSwitches;
    state.counters["draw_calls_before"] = before.drawCalls;
    state.counters["texture_switches_before"] = before.textureSwitches;
}

void BM_DrawLevelOneBoard(benchmark::State& state) {
    drawLevelOneBoard(state, engine::SdlDisplay::Mode::Offscreen);
}
BENCHMARK(BM_DrawLevelOneBoard)->Unit(benchmark::kMicrosecond);

/// The same in a window with SDL's default renderer (a GPU driver, or Mesa's
/// software GL under Xvfb), where each call and texture switch has its price;
/// skipped without a window system.
void BM_DrawLevelOneBoardInAWindow(benchmark::State& state) {
    if (!engine::SdlDisplay::windowSystemAvailable()) {
        state.SkipWithError("no window system (run under xvfb-run)");
        return;
    }
    drawLevelOneBoard(state, engine::SdlDisplay::Mode::Window);
}
BENCHMARK(BM_DrawLevelOneBoardInAWindow)->Unit(benchmark::kMicrosecond);

} // namespace
