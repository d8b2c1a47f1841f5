#include "WindowHost.h"

#include "HostEnvironment.h"
#include "InputMapper.h"

#include "backend/SdlAudioEngine.h"
#include "backend/SdlDisplay.h"
#include "core/Director.h"
#include "core/Log.h"
#include "platform/AudioEngine.h"

#include <SDL.h>

#include <algorithm>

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
    engine::AudioEngine::setInstance(std::make_unique<engine::SdlAudioEngine>());
    bool quit = false;
    {
        HostEnvironment environment(m_options);
        environment.platform().setKeepCalls(false);
        environment.platform().setQuitHandler([&quit] { quit = true; });
        engine::Director* director = engine::Director::getInstance();
        director->setRenderer(&display->getRenderer());
        if (!environment.launch()) {
            return 2;
        }
        engine::log("bubble: window open (%dx%d)", m_options.frameWidth, m_options.frameHeight);

        InputMapper input(m_options.frameWidth, m_options.frameHeight);
        Uint64 frequency = SDL_GetPerformanceFrequency();
        Uint64 last = SDL_GetPerformanceCounter();
        while (!quit) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                if (event.type == SDL_QUIT) {
                    quit = true;
                } else if (event.type == SDL_WINDOWEVENT) {
                    if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                        environment.enterBackground();
                    } else if (event.window.event == SDL_WINDOWEVENT_RESTORED) {
                        environment.enterForeground();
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
            float dt = static_cast<float>(std::min(elapsed, kMaxFrameSeconds));
            environment.platform().update(dt);
            director->mainLoop(dt);

            double interval = director->getAnimationInterval();
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) /
                           static_cast<double>(frequency);
            if (spent < interval) {
                SDL_Delay(static_cast<Uint32>((interval - spent) * 1000.0));
            }
        }
        engine::log("bubble: window closed");
        environment.shutdown();
    }
    display.reset();
    return 0;
}

} // namespace desktop
