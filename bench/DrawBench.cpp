// What drawing a scene costs: level 1's board at rest at a phone's 540 x 960,
// drawn as the game draws it (pictures from atlases, batched) and as it was
// drawn before (every picture its own texture, one SDL call a draw), in one
// run each way (both leave out what cannot show: faded-out subtrees and
// transparent triangles), on three surfaces:
//  - offscreen with SDL's software renderer;
//  - offscreen through EGL with SDL's GL ES renderer (SDL's offscreen video
//    driver; without a GPU, Mesa's llvmpipe);
//  - in a window with SDL's default renderer when there is a window system
//    (under xvfb-run, Mesa's software GL through GLX).
//
// Two CPU figures a draw, both kept so nothing is hidden:
//  - the drawing thread's own CPU (CLOCK_THREAD_CPUTIME_ID): walking the
//    scene, SDL's renderer, and the GL driver's work for each call and each
//    texture switch (state validation, vertex upload). llvmpipe fills pixels
//    in worker threads of its own (LP_NUM_THREADS, by default one a core), as
//    a GPU fills them beside a phone's CPU, so on the GL surfaces this is the
//    cost a phone's CPU pays per frame. (LP_NUM_THREADS=0 puts the filling
//    back on the drawing thread.) The software renderer fills on this thread.
//  - the process's CPU (CLOCK_PROCESS_CPUTIME_ID): every thread, the filling
//    included; without a GPU the fill dominates and hardly depends on calls.
// Counters: both figures in microseconds each way, their ratios (now / before),
// and the draw calls and texture switches of a frame each way.

#include "BenchBoard.h"
#include "backend/SdlDisplay.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <memory>

namespace {

using bench_support::BoardBench;

/// CPU seconds of one draw.
struct DrawCost {
    double thread = 0;  ///< the drawing thread's
    double process = 0; ///< every thread's
    DrawCost& operator+=(const DrawCost& other) {
        thread += other.thread;
        process += other.process;
        return *this;
    }
};

double clockSeconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

DrawCost drawOnce(engine::SdlRenderer& renderer, bool batching) {
    renderer.setBatching(batching);
    const double thread = clockSeconds(CLOCK_THREAD_CPUTIME_ID);
    const double process = clockSeconds(CLOCK_PROCESS_CPUTIME_ID);
    engine::Director::getInstance()->drawScene();
    return {clockSeconds(CLOCK_THREAD_CPUTIME_ID) - thread,
            clockSeconds(CLOCK_PROCESS_CPUTIME_ID) - process};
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
/// the benchmark's loop runs when state is given); CPU seconds a draw, or
/// false when the board did not get ready.
bool drawLevelOne(engine::SdlDisplay& display, const std::string& assets, bool batching,
                  benchmark::State* state, int draws, DrawCost& cost,
                  engine::SdlRenderer::FrameCounters& counters) {
    BoardBench bench(assets);
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(540, 960);
    director->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::FixedWidth);
    if (!bench.open(1)) {
        return false;
    }
    engine::SdlRenderer& renderer = display.getRenderer();
    director->setRenderer(&renderer);
    DrawCost total;
    int drawn = 0;
    if (state) {
        for (auto _ : *state) {
            total += drawOnce(renderer, batching);
            ++drawn;
        }
    } else {
        for (; drawn < draws; ++drawn) {
            total += drawOnce(renderer, batching);
        }
    }
    counters = renderer.lastFrameCounters();
    renderer.setBatching(true);
    director->setRenderer(nullptr);
    engine::TextureCache::destroyInstance(); // the next run reads its own assets
    if (drawn > 0) {
        cost.thread = total.thread / drawn;
        cost.process = total.process / drawn;
    }
    return true;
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
    DrawCost batched;
    DrawCost single;
    const bool drewNow = drawLevelOne(*display, BUBBLE_ASSETS_DIR, true, &state, 0, batched, now);
    const int draws = std::max(static_cast<int>(state.iterations()), 1);
    const bool drewBefore =
        drawLevelOne(*display, assetsWithoutAtlases(), false, nullptr, draws, single, before);
    if (!drewNow || !drewBefore) {
        state.SkipWithError("level 1's board did not get ready");
        return;
    }
    state.counters["thread_batched_us"] = batched.thread * 1e6;
    state.counters["thread_one_a_draw_us"] = single.thread * 1e6;
    state.counters["thread_ratio"] = single.thread > 0 ? batched.thread / single.thread : 0;
    state.counters["process_batched_us"] = batched.process * 1e6;
    state.counters["process_one_a_draw_us"] = single.process * 1e6;
    state.counters["process_ratio"] = single.process > 0 ? batched.process / single.process : 0;
    state.counters["draw_calls"] = now.drawCalls;
    state.counters["texture_switches"] = now.textureSwitches;
    state.counters["draw_calls_before"] = before.drawCalls;
    state.counters["texture_switches_before"] = before.textureSwitches;
}

void BM_DrawLevelOneBoard(benchmark::State& state) {
    drawLevelOneBoard(state, engine::SdlDisplay::Mode::Offscreen);
}
BENCHMARK(BM_DrawLevelOneBoard)->Unit(benchmark::kMicrosecond);

/// The same offscreen through EGL and GL ES (a GPU's driver, or llvmpipe);
/// skipped where SDL cannot make that renderer.
void BM_DrawLevelOneBoardOffscreenGl(benchmark::State& state) {
    drawLevelOneBoard(state, engine::SdlDisplay::Mode::OffscreenGl);
}
BENCHMARK(BM_DrawLevelOneBoardOffscreenGl)->Unit(benchmark::kMicrosecond);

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
