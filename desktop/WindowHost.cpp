#include "WindowHost.h"

#include "DumpSections.h"
#include "Fingerprint.h"
#include "GameDumpSections.h"
#include "HeadlessHost.h"
#include "HostEnvironment.h"
#include "InputMapper.h"
#include "ReplayRecorder.h"
#include "StateDump.h"
#include "TeeAudioEngine.h"

#include "MobClickCpp.h"

#include "backend/SdlAudioEngine.h"
#include "backend/SdlDisplay.h"
#include "core/Clock.h"
#include "core/Director.h"
#include "core/Log.h"
#include "platform/AudioEngine.h"
#include "platform/FileUtils.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {
/// The longest step a frame may take: a stall (a dragged window, a debugger)
/// must not make the game jump.
constexpr double kMaxFrameSeconds = 0.1;
} // namespace

int WindowHost::run() {
    if (!engine::SdlDisplay::windowSystemAvailable()) {
        engine::log("bubble: no display was found to open a window on; "
                    "bubble --headless runs without one");
        return 2;
    }
    // Touch screens give finger events; no mouse copies of them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    std::unique_ptr<engine::SdlDisplay> display = engine::SdlDisplay::create(
        engine::SdlDisplay::Mode::Window, "bubble", m_options.frameWidth, m_options.frameHeight);
    if (!display) {
        return 2;
    }
    // A run that is recorded (or dumped at the end) steps the fixed frame
    // time and the frame clock as headless does, so a headless replay of it
    // meets the same states.
    const bool recorded = !m_options.recordPath.empty() || !m_options.finalDumpPath.empty();
    unsigned long framesRun = 0;
    if (recorded) {
        engine::AudioEngine::setInstance(
            std::make_unique<TeeAudioEngine>(std::make_unique<engine::SdlAudioEngine>()));
        engine::setClockSource([this, &framesRun] {
            const double seconds = static_cast<double>(framesRun) * m_options.frameTime;
            return HeadlessHost::kClockStartMillis +
                   static_cast<int64_t>(std::llround(seconds * 1000.0));
        });
        umeng::MobClickCpp::setTimeSource(&engine::currentTimeMillis);
    } else {
        engine::AudioEngine::setInstance(std::make_unique<engine::SdlAudioEngine>());
    }
    bool quit = false;
    {
        HostEnvironment environment(m_options);
        environment.platform().setKeepCalls(recorded);
        environment.platform().setQuitHandler([&quit] { quit = true; });
        engine::Director* director = engine::Director::getInstance();
        director->setRenderer(&display->getRenderer());
        StateDump dump;
        if (recorded) {
            addStandardSections(dump, {[&framesRun] { return framesRun; }, m_options.frameTime,
                                       &environment.platform(), &display->getRenderer()});
            if (!m_options.demo) {
                addGameSections(dump);
            }
        }
        if (!environment.launch()) {
            return 2;
        }
        engine::log("bubble: window open (%dx%d)", m_options.frameWidth, m_options.frameHeight);

        auto fingerprint = [&dump] { return fingerprintText(dump.buildState()); };
        ReplayRecorder recorder;
        if (!m_options.recordPath.empty() &&
            !recorder.open(
                m_options.recordPath,
                replayHeaderFor(m_options, engine::FileUtils::getInstance()->getAssetRoot()))) {
            return 2;
        }
        InputMapper input(m_options.frameWidth, m_options.frameHeight);
        if (recorder.isOpen()) {
            input.setObservers(
                [&](engine::TouchPhase phase, int id, const engine::Vec2& at) {
                    recorder.input(framesRun, touchCommand(phase, id, at));
                },
                [&](engine::Key key) { recorder.input(framesRun, keyCommand(key)); });
        }
        auto lifecycle = [&](ScriptCommand::Kind kind) {
            ScriptCommand command;
            command.kind = kind;
            recorder.input(framesRun, command);
            if (kind == ScriptCommand::Kind::Background) {
                environment.enterBackground();
            } else {
                environment.enterForeground();
            }
        };
        Uint64 frequency = SDL_GetPerformanceFrequency();
        Uint64 last = SDL_GetPerformanceCounter();
        while (!quit) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                if (event.type == SDL_QUIT) {
                    quit = true;
                } else if (event.type == SDL_WINDOWEVENT) {
                    if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                        lifecycle(ScriptCommand::Kind::Background);
                    } else if (event.window.event == SDL_WINDOWEVENT_RESTORED) {
                        lifecycle(ScriptCommand::Kind::Foreground);
                    } else if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                        quit = true;
                    }
                } else {
                    input.handle(event);
                }
            }
            Uint64 now = SDL_GetPerformanceCounter();
            double elapsed = static_cast<double>(now - last) / static_cast<double>(frequency);
            last = now;
            float dt = recorded ? m_options.frameTime
                                : static_cast<float>(std::min(elapsed, kMaxFrameSeconds));
            environment.platform().update(dt);
            director->mainLoop(dt);
            ++framesRun;
            recorder.frameDone(framesRun, fingerprint);

            double interval = director->getAnimationInterval();
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) /
                           static_cast<double>(frequency);
            if (spent < interval) {
                SDL_Delay(static_cast<Uint32>((interval - spent) * 1000.0));
            }
        }
        engine::log("bubble: window closed");
        if (recorder.isOpen()) {
            recorder.finish(framesRun, fingerprint());
        }
        if (!m_options.finalDumpPath.empty()) {
            dump.writeFile(m_options.finalDumpPath);
        }
        environment.shutdown();
    }
    display.reset();
    if (recorded) {
        engine::setClockSource(nullptr);
        umeng::MobClickCpp::setTimeSource(nullptr);
    }
    return 0;
}

} // namespace desktop
