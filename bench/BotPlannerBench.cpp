// The autoplay bot's thinking per shot: BotPlanner::plan() on a field of 8
// and of 20 full rows of six colours (a fixed pattern), with a next bubble,
// so both bubbles are judged for every aim of the fan.

#include "BotPlanner.h"

#include <benchmark/benchmark.h>

namespace {

desktop::BotBoard denseBoard(int rows) {
    static const char* const kColours[] = {"red", "orange", "yellow", "green", "blue", "purple"};
    desktop::BotBoard board;
    unsigned pattern = 12345u;
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < GridColumnsInRow(row); ++col) {
            pattern = pattern * 1103515245u + 12345u;
            board.cells.push_back({row, col, kColours[(pattern >> 16) % 6], 0, false, false});
        }
    }
    // The field hangs so that its lowest row sits above the launcher.
    board.scrollOffset = static_cast<float>(rows * 56.274 - 700.0);
    board.shooterType = "red";
    board.nextType = "blue";
    return board;
}

void BM_PlanAShot(benchmark::State& state) {
    const desktop::BotBoard board = denseBoard(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        desktop::BotShot shot = desktop::BotPlanner(board).plan();
        benchmark::DoNotOptimize(shot);
    }
}
BENCHMARK(BM_PlanAShot)->Arg(8)->Arg(20)->Unit(benchmark::kMillisecond);

} // namespace
