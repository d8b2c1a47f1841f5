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

} // namespace
