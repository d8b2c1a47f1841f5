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
#include "WindowPlacement.h"

#include "MobClickCpp.h"

#include "backend/SdlAudioEngine.h"
#include "backend/SdlDisplay.h"
#include "core/Clock.h"
#include "core/Director.h"
#include "core/Log.h"
#include "platform/AudioEngine.h"
#include "platform/FileUtils.h"
#include "render/Texture2D.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {
/// The longest step a frame may take: a stall (a dragged window, a debugger)
/// must not make the game jump.
constexpr double kMaxFrameSeconds = 0.1;
/// How long the window's size must stay unchanged before the game lays its
/// screens out for it: a drag shows the last layout scaled meanwhile.
constexpr double kResizeSettleSeconds = 0.3;
constexpr const char* kTitle = "Bubbles";
constexpr const char* kIconPicture = "icon/bubbles.png";

/// The usable area of every screen (without panels and docks), the primary first.
std::vector<WindowRect> usableAreas() {
    std::vector<WindowRect> areas;
    const int screens = SDL_GetNumVideoDisplays();
    for (int i = 0; i < screens; ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayUsableBounds(i, &bounds) == 0 && bounds.w > 0 && bounds.h > 0) {
            areas.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
        }
    }
    return areas;
}

/// The usable area of the screen the rectangle's middle is on (the primary
/// one when it is on none).
WindowRect screenOf(const std::vector<WindowRect>& areas, const WindowRect& rect) {
    for (const WindowRect& area : areas) {
        if (area.contains(rect.x + rect.width / 2, rect.y + rect.height / 2)) {
            return area;
        }
    }
    return areas.empty() ? rect : areas.front();
}

/// F11, or Alt+Enter: the keys that toggle fullscreen (a held key repeats nothing).
bool isFullscreenToggle(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN || event.key.repeat) {
        return false;
    }
    const SDL_Keycode key = event.key.keysym.sym;
    return key == SDLK_F11 ||
           ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT));
}

void setWindowIcon(engine::SdlDisplay& display) {
    std::vector<uint8_t> bytes;
    engine::Texture2D* picture = engine::FileUtils::getInstance()->getFileData(kIconPicture, bytes)
                                     ? engine::Texture2D::createWithImageData(bytes, kIconPicture)
                                     : nullptr;
    if (!picture) {
        engine::log("bubble: no window icon: %s is missing or not a picture", kIconPicture);
        return;
    }
    display.setIcon(picture->getPixels().data(), picture->getPixelsWide(),
                    picture->getPixelsHigh());
}

/// The window manager's frame around the window, once it has one; false
/// without a window manager (or before it framed the window).
bool decorations(SDL_Window* window, int& top, int& left, int& bottom, int& right) {
    // The frame comes a moment after the window is shown.
    for (int attempt = 0; attempt < 10; ++attempt) {
        SDL_PumpEvents();
        if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0 &&
            top + left + bottom + right > 0) {
            return true;
        }
        SDL_Delay(10);
    }
    return false;
}

/// A window whose title bar and edges reach past the usable area shrinks,
/// keeping its shape, so all of it shows; its size (the frame) is returned.
WindowRect keepFramedWindowOnScreen(SDL_Window* window, const WindowRect& placed) {
    int top = 0, left = 0, bottom = 0, right = 0;
    if (!decorations(window, top, left, bottom, right)) {
        return placed;
    }
    const WindowRect area = screenOf(usableAreas(), placed);
    WindowRect rect = placed;
    const int roomWidth = area.width - left - right;
    const int roomHeight = area.height - top - bottom;
    const bool fits = rect.width <= roomWidth && rect.height <= roomHeight &&
                      rect.x - left >= area.x && rect.y - top >= area.y &&
                      rect.x + rect.width + right <= area.x + area.width &&
                      rect.y + rect.height + bottom <= area.y + area.height;
    if (!fits && roomWidth > 0 && roomHeight > 0) {
        placement::fitWithin(rect.width, rect.height, roomWidth, roomHeight);
        rect.x = area.x + left + (roomWidth - rect.width) / 2;
        rect.y = area.y + top + (roomHeight - rect.height) / 2;
        SDL_SetWindowSize(window, rect.width, rect.height);
    }
    // The place is the window's inside, as SDL reports it when it closes; a
    // window manager may have taken the creation's place for its frame.
    SDL_SetWindowPosition(window, rect.x, rect.y);
    return rect;
}

/// The window's place and size while it is not fullscreen, as SDL reports it.
WindowRect windowedRect(SDL_Window* window) {
    WindowRect rect;
    SDL_GetWindowPosition(window, &rect.x, &rect.y);
    SDL_GetWindowSize(window, &rect.width, &rect.height);
    return rect;
}
} // namespace

WindowRect WindowHost::chooseWindow() {
    std::optional<std::pair<int, int>> asked;
    if (m_options.sizeGiven) {
        asked = std::make_pair(m_options.frameWidth, m_options.frameHeight);
    }
    return placement::place(usableAreas(), asked, placement::readRemembered(dataFolder()));
}

void WindowHost::reportScaledDown(const WindowRect& window) const {
    if (!m_options.sizeGiven ||
        (window.width == m_options.frameWidth && window.height == m_options.frameHeight)) {
        return;
    }
    const WindowRect screen = screenOf(usableAreas(), window);
    engine::log("bubble: --size %dx%d is larger than the screen (%dx%d usable): the window is "
                "%dx%d, the same shape",
                m_options.frameWidth, m_options.frameHeight, screen.width, screen.height,
                window.width, window.height);
}

std::string WindowHost::dataFolder() const {
    if (!m_options.dataDir.empty()) {
        return m_options.dataDir;
    }
    return engine::FileUtils::getInstance()->getWritablePath();
}

int WindowHost::run() {
    if (!engine::SdlDisplay::windowSystemAvailable()) {
        engine::log("bubble: no display was found to open a window on; "
                    "bubble --headless runs without one");
        return 2;
    }
    // Touch screens give finger events; no mouse copies of them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The screens are asked before the window opens, so it opens where it stays.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine::log("bubble: cannot start SDL video: %s", SDL_GetError());
        return 2;
    }
    WindowRect placed = chooseWindow();
    std::unique_ptr<engine::SdlDisplay> display = engine::SdlDisplay::create(
        engine::SdlDisplay::Mode::Window, kTitle, placed.width, placed.height, placed.x, placed.y);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!display) {
        return 2;
    }
    placed = keepFramedWindowOnScreen(display->getWindow(), placed);
    reportScaledDown(placed);
    m_options.frameWidth = placed.width;
    m_options.frameHeight = placed.height;
    // A replay plays back at the one frame size it was recorded with.
    const bool fixedSize = !m_options.recordPath.empty();
    if (fixedSize) {
        SDL_SetWindowResizable(display->getWindow(), SDL_FALSE);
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
        setWindowIcon(*display);
        if (!environment.launch()) {
            return 2;
        }
        engine::log("bubble: window open (%dx%d)", m_options.frameWidth, m_options.frameHeight);
        WindowRect windowed = windowedRect(display->getWindow());

        auto fingerprint = [&dump] { return fingerprintText(dump.buildState()); };
        ReplayRecorder recorder;
        if (!m_options.recordPath.empty() &&
            !recorder.open(
                m_options.recordPath,
                replayHeaderFor(m_options, engine::FileUtils::getInstance()->getAssetRoot()))) {
            return 2;
        }
        InputMapper input(m_options.frameWidth, m_options.frameHeight);
        // While the window's size changes, the frame follows it keeping the
        // shape the screens are laid out for (the same screen, larger or
        // smaller, with bars); once the size has settled, the frame is the
        // whole window and the game lays its screens out for that shape.
        int shapeWidth = m_options.frameWidth;
        int shapeHeight = m_options.frameHeight;
        auto followWindow = [&](int width, int height) {
            const WindowRect frame = placement::frameIn(width, height, shapeWidth, shapeHeight);
            // The exact shape, not the whole pixels: the visible area stays
            // what the screens were laid out for, to the last fraction.
            const float scale = std::min(static_cast<float>(width) / shapeWidth,
                                         static_cast<float>(height) / shapeHeight);
            director->setFrameSize(shapeWidth * scale, shapeHeight * scale);
            display->getRenderer().setFrameRect(frame.x, frame.y, frame.width, frame.height);
            input.setWindow(width, height, frame.x, frame.y);
        };
        int windowWidth = m_options.frameWidth;
        int windowHeight = m_options.frameHeight;
        bool resizeSettling = false;
        Uint64 lastResize = 0;
        auto layOutForWindow = [&] {
            resizeSettling = false;
            if (windowWidth == shapeWidth && windowHeight == shapeHeight) {
                return;
            }
            shapeWidth = windowWidth;
            shapeHeight = windowHeight;
            display->getRenderer().setFrameRect(0, 0, windowWidth, windowHeight);
            input.setWindow(windowWidth, windowHeight, 0, 0);
            environment.changeFrameSize(windowWidth, windowHeight);
            engine::log("bubble: frame %dx%d", windowWidth, windowHeight);
        };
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
                    } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                        windowWidth = event.window.data1;
                        windowHeight = event.window.data2;
                        followWindow(windowWidth, windowHeight);
                        resizeSettling = !fixedSize;
                        lastResize = SDL_GetPerformanceCounter();
                    }
                    if (!display->isFullscreen() &&
                        (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                         event.window.event == SDL_WINDOWEVENT_MOVED)) {
                        windowed = windowedRect(display->getWindow());
                    }
                } else if (isFullscreenToggle(event)) {
                    if (fixedSize) {
                        engine::log("bubble: a recorded run keeps its window size");
                    } else if (display->setFullscreen(!display->isFullscreen())) {
                        engine::log("bubble: %s",
                                    display->isFullscreen() ? "fullscreen" : "windowed");
                    }
                } else {
                    input.handle(event);
                }
            }
            Uint64 now = SDL_GetPerformanceCounter();
            if (resizeSettling &&
                static_cast<double>(now - lastResize) / static_cast<double>(frequency) >=
                    kResizeSettleSeconds) {
                layOutForWindow();
            }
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
        placement::writeRemembered(dataFolder(), windowed);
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
