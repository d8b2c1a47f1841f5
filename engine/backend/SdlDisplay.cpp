/*
 * Builds a display in stages: SDL hints, video, window, SDL renderer, then the engine's renderer.
 * Each stage is recorded in the display as soon as it exists, so an early return lets the
 * destructor undo just what was done. Hints outlive a display, so every create() sets or resets
 * each one it uses, and no mode inherits the choices of the display before it.
 */
#include "backend/SdlDisplay.h"

#include "core/Log.h"

#include <SDL.h>

#include <cstring>

namespace engine {

std::unique_ptr<SdlDisplay> SdlDisplay::create(Mode mode, const std::string& title, int width,
                                               int height, int x, int y) {
    if (width <= 0 || height <= 0) {
        log("display: cannot make a %dx%d display", width, height);
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not reach it.
    std::unique_ptr<SdlDisplay> display(new SdlDisplay(mode));
    // SDL reads the video driver hint when video starts, so it has to be settled before
    // SDL_InitSubSystem below.
    const bool offscreen = mode == Mode::Offscreen || mode == Mode::OffscreenGl;
    if (offscreen) {
        // Over a driver named in the environment too: a session's own window
        // system may be absent (a remote shell) and is never wanted here.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    } else {
        // A window follows the environment again, after an offscreen display.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    if (mode == Mode::Offscreen) {
        // Keep the window's pixels in plain memory: no GL library gets loaded
        // behind the software renderer's back.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    } else {
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    }
    if (mode == Mode::OffscreenGl) {
        // The offscreen driver makes GL ES contexts only.
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "opengles2", SDL_HINT_OVERRIDE);
    } else {
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    }
    // The host turns window-close and signals into SDL_QUIT itself.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log("display: cannot start SDL video: %s", SDL_GetError());
        return nullptr;
    }
    // Set only after success, so the destructor never shuts down a video start that failed.
    display->m_videoStarted = true;

    Uint32 windowFlags = mode == Mode::Offscreen     ? SDL_WINDOW_HIDDEN
                         : mode == Mode::OffscreenGl ? SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL
                         : mode == Mode::Canvas
                             ? SDL_WINDOW_SHOWN
                             : SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // Each axis is centred on its own: x = 100 with the default y gives a window 100 from the left
    // and centred vertically.
    display->m_window =
        SDL_CreateWindow(title.c_str(), x == kCentred ? SDL_WINDOWPOS_CENTERED : x,
                         y == kCentred ? SDL_WINDOWPOS_CENTERED : y, width, height, windowFlags);
    if (!display->m_window) {
        log("display: cannot open a %dx%d window: %s", width, height, SDL_GetError());
        return nullptr;
    }
    // True for every mode but Offscreen, so OffscreenGl counts as shown here although its window
    // is hidden.
    const bool shown = mode != Mode::Offscreen;
    if (mode == Mode::OffscreenGl) {
        display->m_sdlRenderer =
            SDL_CreateRenderer(display->m_window, -1, SDL_RENDERER_ACCELERATED);
        if (!display->m_sdlRenderer) {
            log("display: no GL ES renderer offscreen: %s", SDL_GetError());
            return nullptr;
        }
    } else if (shown) {
        // A failure is not logged here, because the software renderer below is tried next.
        // OffscreenGl never gets that far: it has returned null already.
        display->m_sdlRenderer = SDL_CreateRenderer(
            display->m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    if (!display->m_sdlRenderer) {
        // Offscreen always, and a window without a GPU: the software renderer.
        display->m_sdlRenderer = SDL_CreateRenderer(display->m_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!display->m_sdlRenderer) {
        log("display: cannot make a renderer: %s", SDL_GetError());
        return nullptr;
    }
    display->m_renderer = std::make_unique<SdlRenderer>(display->m_sdlRenderer, shown);
    return display;
}

bool SdlDisplay::windowSystemAvailable() {
    // Drops the override an earlier offscreen display may have left, which would otherwise decide
    // the answer.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    // If video was already running, SDL only counts one more user of it, and this names the driver
    // in use.
    const char* driver = SDL_GetCurrentVideoDriver();
    bool available =
        driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return available;
}

// Also runs for a display that create() gave up halfway, hence the checks. The engine's renderer
// goes before the SDL renderer it was built on, that one before its window, and video last.
SdlDisplay::~SdlDisplay() {
    m_renderer.reset();
    if (m_sdlRenderer) {
        SDL_DestroyRenderer(m_sdlRenderer);
    }
    if (m_window) {
        SDL_DestroyWindow(m_window);
    }
    if (m_videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

unsigned int SdlDisplay::getWindowId() const {
    return m_window ? SDL_GetWindowID(m_window) : 0;
}

bool SdlDisplay::setIcon(const unsigned char* rgba, int width, int height) {
    if (!m_window || !rgba || width <= 0 || height <= 0) {
        return false;
    }
    // The surface borrows the caller's pixels instead of copying them; the cast only satisfies
    // SDL's signature. Rows must be packed without padding: a 32 pixel wide icon has 128 bytes per
    // row.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<unsigned char*>(rgba), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log("display: cannot make the window icon: %s", SDL_GetError());
        return false;
    }
    // SDL keeps its own copy of the icon, so the surface can be freed at once and the caller may
    // then drop rgba.
    SDL_SetWindowIcon(m_window, surface);
    SDL_FreeSurface(surface);
    return true;
}

bool SdlDisplay::setFullscreen(bool fullscreen) {
    if (!m_window) {
        return false;
    }
    // The desktop flavour of fullscreen leaves the screen's video mode alone; 0 returns to a
    // window.
    if (SDL_SetWindowFullscreen(m_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log("display: cannot %s fullscreen: %s", fullscreen ? "go" : "leave", SDL_GetError());
        return false;
    }
    return true;
}

bool SdlDisplay::isFullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains this bit, so the test also matches what
    // setFullscreen() sets.
    return m_window && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0;
}

} // namespace engine
