// What the board's frame costs beside the physics it steps: BubMapLayer::update
// (the step, the body-to-sprite copy, scroller, rules, aim guide, shooter) on
// the densest shipped level and on a full 20-row field, against a bare
// b2World::Step of the same world with the same iterations. Both are timed in
// the same loop; the counters give each in microseconds and their ratio.

#include "BenchBoard.h"

#include <benchmark/benchmark.h>

namespace {

using bench_support::BoardBench;
using bench_support::densestLevel;
using bench_support::kTallLevelRows;

/// The tall levels' asset folder, made on first use.
const std::string& tallLevels() {
    static const std::string root = bench_support::tallLevelAssets();
    return root;
}

/// The tall level of state.range(0) rows (1 to 4 in the tall levels' folder).
int tallLevel(const benchmark::State& state) {
    for (int level = 1; level <= 4; ++level) {
        if (kTallLevelRows[level - 1] == state.range(0)) {
            return level;
        }
    }
    return 0;
}

void tallLevelRows(benchmark::internal::Benchmark* bench) {
    for (int rows : kTallLevelRows) {
        bench->Arg(rows);
    }
}

void BM_BoardFrameDensestLevel(benchmark::State& state) {
    BoardBench bench;
    const int level = densestLevel();
    if (!bench.open(level)) {
        state.SkipWithError("the densest level's board did not get ready");
        return;
    }
    state.SetLabel("level " + std::to_string(level));
    bench.run(state);
}
BENCHMARK(BM_BoardFrameDensestLevel)->Unit(benchmark::kMicrosecond);

void BM_BoardFrameFullTwentyRows(benchmark::State& state) {
    BoardBench bench;
    if (!bench.open(1)) {
        state.SkipWithError("level 1's board did not get ready");
        return;
    }
    bench.fill(20);
    state.SetLabel("20 full rows");
    bench.run(state);
}
BENCHMARK(BM_BoardFrameFullTwentyRows)->Unit(benchmark::kMicrosecond);

/// A tall level's board after its opening, at rest: what a frame costs while
/// nothing is shot.
void BM_BoardFrameAtRest(benchmark::State& state) {
    BoardBench bench(tallLevels());
    if (!bench.openAndRest(tallLevel(state))) {
        state.SkipWithError("the tall level's play did not start");
        return;
    }
    state.SetLabel(std::to_string(state.range(0)) + " rows");
    bench.run(state);
}
BENCHMARK(BM_BoardFrameAtRest)->Apply(tallLevelRows)->Unit(benchmark::kMicrosecond);

/// Shots into a tall level's field, alternating left and right: the mean and
/// the longest board update from the shot to the next ready launcher.
void BM_BoardFrameLanding(benchmark::State& state) {
    BoardBench bench(tallLevels());
    if (!bench.openAndRest(tallLevel(state))) {
        state.SkipWithError("the tall level's play did not start");
        return;
    }
    double worst = 0;
    int shot = 0;
    for (auto _ : state) {
        worst = std::max(worst, bench.shootAndLand(shot++ % 2 ? -60.0f : 45.0f));
    }
    state.counters["worst_frame_us"] = worst * 1e6;
    state.SetLabel(std::to_string(state.range(0)) + " rows");
}
BENCHMARK(BM_BoardFrameLanding)
    ->Apply(tallLevelRows)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

/// Making a tall level's board (reading the level, its bubbles and bodies, its
/// opening) and putting it on stage.
void BM_LevelSetUp(benchmark::State& state) {
    BoardBench bench(tallLevels());
    const int level = tallLevel(state);
    for (auto _ : state) {
        state.SetIterationTime(bench.setUpOnce(level));
    }
    state.SetLabel(std::to_string(state.range(0)) + " rows");
}
BENCHMARK(BM_LevelSetUp)->Apply(tallLevelRows)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
