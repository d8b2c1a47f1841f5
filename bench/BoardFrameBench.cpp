// What the board's frame costs beside the physics it steps: BubMapLayer::update
// (the step, the body-to-sprite copy, scroller, rules, aim guide, shooter) on
// the densest shipped level and on a full 20-row field, against a bare
// b2World::Step of the same world with the same iterations. Both are timed in
// the same loop; the counters give each in microseconds and their ratio.

#include "Engine.h"
#include "backend/NullBackend.h"
#include "board/BubMapLayer.h"
#include "board/Bubbles.h"
#include "data/DownBubbleCSV.h"
#include "data/LevelCSVData.h"
#include "data/NewBCSVData.h"
#include "data/UpBubbleCSV.h"
#include "progress/GlobalData.h"
#include "rules/RulesOfBoard.h"
#include "shell/OnlyScene.h"

#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;

/// The shipped level with the most starting cells.
int densestLevel() {
    int best = 1;
    size_t most = 0;
    for (int level = 1; level <= 1000; ++level) {
        char path[64];
        std::snprintf(path, sizeof(path), "Leveljson/Level_%d.json", level);
        if (!engine::FileUtils::getInstance()->isFileExist(path)) {
            break;
        }
        LevelCSVData::getInstance()->InitLveleData(level);
        if (LevelCSVData::getInstance()->bubbleCells.size() > most) {
            most = LevelCSVData::getInstance()->bubbleCells.size();
            best = level;
        }
    }
    return best;
}

/// A running game board on a headless engine, at rest after its opening.
class BoardBench {
public:
    BoardBench() : m_backend(720.0f, 1280.0f) {
        engine::setLogQuiet(true);
        engine::FileUtils::getInstance()->setAssetRoot(BUBBLE_ASSETS_DIR);
        engine::Director::getInstance()->setDesignResolutionSize(
            720, 1280, engine::ResolutionPolicy::FixedWidth);
        m_scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(m_scene);
        NewBCSVData::SharedBubbleDate()->initData();
        UpBubbleCSV::SharedUpDate()->initData();
        DownBubbleCSV::SharedDownDate()->initData();
        for (const std::string& file : OnlyScene::animationFiles()) {
            engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(file);
        }
        srand48(1);
    }
    ~BoardBench() {
        engine::Director::destroyInstance();
        engine::AutoreleasePool::getInstance()->drain();
        LevelCSVData::destroyInstance();
        engine::setLogQuiet(false);
    }

    /// Opens a level; runs frames until the shooter is ready and the field rests.
    bool open(int level) {
        m_board = BubMapLayer::create(level, std::make_unique<RulesOfBoard>());
        if (!m_board) {
            return false;
        }
        m_scene->addChild(m_board);
        settle();
        return m_board->getIsBoardReady();
    }

    /// Fills rows 0 to rows-1 with the level's first bubble type, replacing the field.
    void fill(int rows) {
        const std::vector<Bubbles*> field = m_board->getBubbleList();
        for (Bubbles* bubble : field) {
            m_board->setBubble(bubble->getRowIndex(), bubble->getColumnIndex(), nullptr);
            bubble->retain();
            m_board->removeFromBubbleList(bubble);
            bubble->removeBubble2();
            bubble->release();
        }
        const char* keys[] = {"red", "orange", "yellow", "green", "blue", "purple"};
        for (int row = 0; row < rows; ++row) {
            for (int col = 0; col < GridColumnsInRow(row); ++col) {
                LEVELDATA cell;
                cell.key = keys[(row + col) % 6];
                Bubbles* bubble = Bubbles::create(cell, m_board);
                m_board->placeFieldBubble(bubble, row, col);
            }
        }
        settle();
    }

    void settle() {
        for (int frame = 0; frame < 600; ++frame) {
            m_board->update(kFrame);
            m_backend.runFrame();
        }
    }

    void run(benchmark::State& state) {
        double frameSeconds = 0;
        double stepSeconds = 0;
        for (auto _ : state) {
            const Clock::time_point start = Clock::now();
            m_board->update(kFrame);
            const Clock::time_point middle = Clock::now();
            m_board->getWorld()->Step(kFrame, 12, 1);
            const Clock::time_point end = Clock::now();
            frameSeconds += std::chrono::duration<double>(middle - start).count();
            stepSeconds += std::chrono::duration<double>(end - middle).count();
        }
        const double iterations = static_cast<double>(state.iterations());
        state.counters["frame_us"] = frameSeconds / iterations * 1e6;
        state.counters["step_us"] = stepSeconds / iterations * 1e6;
        state.counters["ratio"] = stepSeconds > 0 ? frameSeconds / stepSeconds : 0;
        state.counters["bodies"] = m_board->getWorld()->GetBodyCount();
    }

private:
    engine::NullBackend m_backend;
    engine::Scene* m_scene = nullptr;
    BubMapLayer* m_board = nullptr;
};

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
