#pragma once
// A running game board on a headless engine for the benchmarks: the type
// tables and animation files loaded, a level opened in a world of its own and
// run until it rests. Used by BoardFrameBench and DrawBench.

#include "Engine.h"
#include "backend/NullBackend.h"
#include "board/BubMapLayer.h"
#include "board/Bubbles.h"
#include "board/GridHelpers.h"
#include "data/DownBubbleCSV.h"
#include "data/LevelCSVData.h"
#include "data/NewBCSVData.h"
#include "data/UpBubbleCSV.h"
#include "events/Touch.h"
#include "progress/GlobalData.h"
#include "rules/RulesOfBoard.h"
#include "shell/OnlyScene.h"

#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace bench_support {

constexpr float kFrame = 1.0f / 60.0f;

/// CPU seconds of this thread: a frame's cost without the machine's other load.
inline double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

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

/// The row counts of the tall levels, levels 1 to 4 of tallLevelAssets().
constexpr int kTallLevelRows[] = {20, 40, 100, 200};

/// An asset folder that is the shipped one (linked) but for its levels:
/// levels 1 to 4 are level 1 with a field of 20, 40, 100 and 200 full rows in
/// its three colours. Made once a run, in the temporary folder.
inline std::string tallLevelAssets() {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / "bubble-bench-tall-levels";
    fs::remove_all(root);
    fs::create_directories(root / "Leveljson");
    for (const fs::directory_entry& entry : fs::directory_iterator(BUBBLE_ASSETS_DIR)) {
        if (entry.path().filename() != "Leveljson") {
            fs::create_directory_symlink(fs::absolute(entry.path()),
                                         root / entry.path().filename());
        }
    }
    std::ifstream in(fs::path(BUBBLE_ASSETS_DIR) / "Leveljson" / "Level_1.json");
    std::stringstream text;
    text << in.rdbuf();
    for (int level = 1; level <= 4; ++level) {
        rapidjson::Document document;
        document.Parse(text.str().c_str());
        rapidjson::Value& cells = document["bubble"];
        const std::vector<std::string> keys = {"red", "yellow", "blue"};
        rapidjson::Value prototype(cells[0], document.GetAllocator());
        cells.Clear();
        const int rows = kTallLevelRows[level - 1];
        for (int row = 0; row < rows; ++row) {
            for (int col = 0; col < GridColumnsInRow(row); ++col) {
                rapidjson::Value cell(prototype, document.GetAllocator());
                cell["key"].SetString(keys[static_cast<size_t>((row / 2 + col / 2) % 3)].c_str(),
                                      document.GetAllocator());
                cell["x"].SetInt(row);
                cell["y"].SetInt(col);
                cells.PushBack(cell, document.GetAllocator());
            }
        }
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        document.Accept(writer);
        std::ofstream(root / "Leveljson" / ("Level_" + std::to_string(level) + ".json"))
            << buffer.GetString();
    }
    return root.string();
}

/// A running game board on a headless engine, at rest after its opening.
class BoardBench {
public:
    explicit BoardBench(const std::string& assetRoot = BUBBLE_ASSETS_DIR)
        : m_backend(720.0f, 1280.0f) {
        engine::setLogQuiet(true);
        engine::FileUtils::getInstance()->setAssetRoot(assetRoot);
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
        if (!create(level)) {
            return false;
        }
        settle();
        return m_board->getIsBoardReady();
    }

    /// Makes a level's board in a world of its own and puts it on stage.
    bool create(int level) {
        m_board = BubMapLayer::create(level, std::make_unique<RulesOfBoard>());
        if (!m_board) {
            return false;
        }
        m_world = m_board->getWorld();
        m_scene->addChild(m_board);
        return true;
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
            step();
        }
    }

    /// One frame of the game: the board's update, then the engine's frame.
    void step() {
        m_board->update(kFrame);
        m_backend.runFrame();
    }

    /// Opens a level and runs its opening to the end; then frames until it rests.
    bool openAndRest(int level) {
        if (!create(level)) {
            return false;
        }
        for (int frame = 0; frame < 20000 && !m_board->getIsGameStart(); ++frame) {
            step();
        }
        settle();
        return m_board->getIsGameStart();
    }

    /// Fires a shot at a slant and runs frames until the launcher is ready
    /// again; answers the longest single board update meanwhile, in CPU seconds.
    double shootAndLand(float slant) {
        const engine::Vec2 firing = m_board->getReadyPos(kReadySlotFiring);
        engine::Touch* touch = engine::Touch::create(0, firing + engine::Vec2(0, 200));
        m_board->onTouchBegan(touch);
        touch->moveTo(firing + engine::Vec2(slant, 300));
        m_board->onTouchMoved(touch);
        m_board->onTouchEnded(touch);
        double worst = 0;
        for (int frame = 0; frame < 600; ++frame) {
            const double start = threadSeconds();
            m_board->update(kFrame);
            worst = std::max(worst, threadSeconds() - start);
            m_backend.runFrame();
            if (frame > 30 && !m_board->getIsShooterBusy() && !m_board->getIsAnyBubbleMoving()) {
                break;
            }
        }
        return worst;
    }

    /// Opens a level in a fresh world and takes it down again; seconds of set-up.
    double setUpOnce(int level) {
        const double start = threadSeconds();
        BubMapLayer* board = BubMapLayer::create(level, std::make_unique<RulesOfBoard>());
        if (board) {
            m_scene->addChild(board);
        }
        const double seconds = threadSeconds() - start;
        if (board) {
            board->removeFromParentAndCleanup(true);
        }
        engine::AutoreleasePool::getInstance()->drain();
        return seconds;
    }

    void run(benchmark::State& state) {
        double frameSeconds = 0;
        double stepSeconds = 0;
        double engineSeconds = 0;
        for (auto _ : state) {
            // CPU time of this thread: the figures hold on a machine doing other work.
            // The board's frame and the bare step each come after an engine
            // frame, as a step does in the game: a bare step right after the
            // board's own would find the world warm in the cache (about 8 %
            // cheaper on the densest level), which the board's step never does.
            const double start = threadSeconds();
            m_board->update(kFrame);
            const double updated = threadSeconds();
            m_backend.runFrame(); // timers, armatures, actions, as the game's frame has them
            const double engineDone = threadSeconds();
            m_world->Step(kFrame, 12, 1);
            const double stepped = threadSeconds();
            m_backend.runFrame();
            frameSeconds += updated - start;
            engineSeconds += engineDone - updated;
            stepSeconds += stepped - engineDone;
        }
        const double iterations = static_cast<double>(state.iterations());
        state.counters["frame_us"] = frameSeconds / iterations * 1e6;
        state.counters["step_us"] = stepSeconds / iterations * 1e6;
        state.counters["ratio"] = stepSeconds > 0 ? frameSeconds / stepSeconds : 0;
        state.counters["engine_us"] = engineSeconds / iterations * 1e6;
        state.counters["whole_us"] = (frameSeconds + engineSeconds) / iterations * 1e6;
        state.counters["bodies"] = m_world->GetBodyCount();
        int awake = 0;
        for (const b2Body* body = m_world->GetBodyList(); body; body = body->GetNext()) {
            awake += body->IsAwake() ? 1 : 0;
        }
        state.counters["awake"] = awake;
        int shown = 0;
        for (const Bubbles* bubble : m_board->getBubbleList()) {
            shown += bubble->getSprite() && bubble->getSprite()->isVisible() ? 1 : 0;
        }
        state.counters["shown"] = shown;
    }

    engine::Scene* scene() const { return m_scene; }
    BubMapLayer* board() const { return m_board; }

private:
    engine::NullBackend m_backend;
    engine::Scene* m_scene = nullptr;
    b2World* m_world = nullptr; ///< the board's
    BubMapLayer* m_board = nullptr;
};

} // namespace bench_support
