// What the menus cost in real time, on the shipped assets:
//   - a first launch on an empty data folder until the welcome screen's first
//     frame is drawn (settings store, first-run record, the menu scene's
//     loading step, the welcome screen's build, then one drawing offscreen
//     with the software renderer, as the headless host draws); the 0.3 s of
//     game time the loading screen waits runs as quick undrawn frames;
//   - what the loading transition does when it leaves for level 1: building
//     the game scene and running its frames to board_ready, undrawn (the
//     software renderer's cost says nothing of a phone's), with the frames of
//     the opening scroll (game time the player watches) left out.

#include "board/BubMapLayer.h"
#include "board/LayoutMoveLayer.h"
#include "menus/BubbleStart.h"
#include "play/BubPrepareLayer.h"
#include "progress/UserData.h"
#include "shell/AppDelegate.h"
#include "shell/BubPrepareScene.h"
#include "shell/OnlyScene.h"

#include "Engine.h"
#include "backend/NullBackend.h"
#include "backend/SdlDisplay.h"
#include "platform/RecordingAudioEngine.h"
#include "session/ApplicationSession.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int kFrameWidth = 720;
constexpr int kFrameHeight = 1280;
constexpr int kMaxFrames = 3600;

std::string freshDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "menubench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        return {};
    }
    return pattern;
}

/// The display, asset root and a quiet log for one benchmark.
class Host {
public:
    Host() {
        engine::setLogQuiet(true);
        engine::FileUtils::getInstance()->setAssetRoot(BUBBLE_ASSETS_DIR);
        m_display = engine::SdlDisplay::create(engine::SdlDisplay::Mode::Offscreen, "bench",
                                               kFrameWidth, kFrameHeight);
    }
    ~Host() {
        engine::FileUtils::getInstance()->setAssetRoot("");
        engine::FileUtils::getInstance()->setWritablePath("");
        engine::setLogQuiet(false);
    }
    bool ok() const { return m_display != nullptr; }

    /// Launches the game on a data folder, with the frame set and no drawing.
    void launch(engine::ApplicationSession& session, const std::string& dataFolder) {
        // A session's end frees the file access with its asset root: set it again.
        engine::FileUtils::getInstance()->setAssetRoot(BUBBLE_ASSETS_DIR);
        engine::FileUtils::getInstance()->setWritablePath(dataFolder);
        engine::AudioEngine::setInstance(std::make_unique<engine::RecordingAudioEngine>());
        m_backend = std::make_unique<engine::NullBackend>(kFrameWidth, kFrameHeight);
        session.launch(std::make_unique<AppDelegate>());
    }
    void runFrame() { m_backend->runFrame(); }
    /// Draws the running scene once, offscreen.
    void draw() {
        engine::Director* director = engine::Director::getInstance();
        director->setRenderer(&m_display->getRenderer());
        director->drawScene();
        director->setRenderer(nullptr);
    }

private:
    std::unique_ptr<engine::SdlDisplay> m_display;
    std::unique_ptr<engine::NullBackend> m_backend;
};

bool welcomeShown() {
    OnlyScene* menu = OnlyScene::running();
    return menu && menu->getWelcomeScreen();
}

void BM_FirstLaunchToWelcomeFrame(benchmark::State& state) {
    Host host;
    if (!host.ok()) {
        state.SkipWithError("no offscreen display");
        return;
    }
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string folder = freshDataFolder();
        state.ResumeTiming();
        {
            engine::ApplicationSession session;
            host.launch(session, folder);
            frames = 0;
            while (!welcomeShown() && frames < kMaxFrames) {
                host.runFrame();
                ++frames;
            }
            host.draw();
            state.PauseTiming();
            session.shutdown();
        }
        std::filesystem::remove_all(folder);
        state.ResumeTiming();
        if (frames >= kMaxFrames) {
            state.SkipWithError("the welcome screen never showed (missing layout?)");
            return;
        }
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_FirstLaunchToWelcomeFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BubMapLayer* runningBoard() {
    BubPrepareScene* root = BubPrepareScene::running();
    BubPrepareLayer* game = root ? root->getGameLayer() : nullptr;
    return game ? game->getBoard() : nullptr;
}

void BM_TransitionBuildsLevelOneToBoardReady(benchmark::State& state) {
    Host host;
    if (!host.ok()) {
        state.SkipWithError("no offscreen display");
        return;
    }
    const std::string folder = freshDataFolder();
    engine::ApplicationSession session;
    host.launch(session, folder);
    for (int frame = 0; frame < kMaxFrames && !welcomeShown(); ++frame) {
        host.runFrame(); // the loading step has run: types and animations are there
    }
    engine::Director* director = engine::Director::getInstance();
    int framesToReady = 0;
    int scrollFrames = 0;
    for (auto _ : state) {
        UserData::sharedUserData()->currentLevel = 1;
        director->replaceScene(BubPrepareScene::scene());
        framesToReady = scrollFrames = 0;
        BubMapLayer* board = nullptr;
        while (framesToReady < kMaxFrames && !(board && board->getIsBoardReady())) {
            const bool scrolling =
                board && board->getScroller() && !board->getScroller()->getIsOpeningDone();
            if (scrolling) {
                state.PauseTiming();
                ++scrollFrames;
            }
            host.runFrame();
            ++framesToReady;
            if (scrolling) {
                state.ResumeTiming();
            }
            board = runningBoard();
        }
        state.PauseTiming();
        director->replaceScene(engine::Scene::create());
        host.runFrame();
        state.ResumeTiming();
        if (framesToReady >= kMaxFrames) {
            state.SkipWithError("level 1 never got ready");
            break;
        }
    }
    state.counters["frames_to_board_ready"] = framesToReady;
    state.counters["opening_scroll_frames"] = scrollFrames;
    session.shutdown();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_TransitionBuildsLevelOneToBoardReady)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
