#pragma once
// A running game board on a headless engine for the benchmarks: the type
// tables and animation files loaded, a level opened in a world of its own and
// run until it rests. Used by BoardFrameBench and DrawBench.

#include "Engine.h"
#include "backend/NullBackend.h"
#include "board/BubMapLayer.h"
#include "board/Bubbles.h"
#include "data/DownBubbleCSV.h"
#include "data/LevelCSVData.h"
#include "data/NewBCSVData.h"
#include "data/UpBubbleCSV.h"
#include "progress/GlobalData.h"
#include "shell/OnlyScene.h"

#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <chrono>
#include <cstdio>

namespace bench_support {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;

/// The shipped level with the most starting cells.
inline int densestLevel() {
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
        m_world = new b2World(b2Vec2(0.0f, -15.0f));
        m_world->SetAllowSleeping(true);
        m_world->SetContinuousPhysics(true);
        m_board = BubMapLayer::create(level, nullptr, m_world);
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
            m_world->Step(kFrame, 12, 1);
            const Clock::time_point end = Clock::now();
            frameSeconds += std::chrono::duration<double>(middle - start).count();
            stepSeconds += std::chrono::duration<double>(end - middle).count();
        }
        const double iterations = static_cast<double>(state.iterations());
        state.counters["frame_us"] = frameSeconds / iterations * 1e6;
        state.counters["step_us"] = stepSeconds / iterations * 1e6;
        state.counters["ratio"] = stepSeconds > 0 ? frameSeconds / stepSeconds : 0;
        state.counters["bodies"] = m_world->GetBodyCount();
    }

    engine::Scene* scene() const { return m_scene; }

private:
    engine::NullBackend m_backend;
    engine::Scene* m_scene = nullptr;
    b2World* m_world = nullptr; ///< deleted by the board
    BubMapLayer* m_board = nullptr;
};

} // namespace bench_support
