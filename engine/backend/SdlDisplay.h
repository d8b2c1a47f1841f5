#pragma once
// A drawing surface on SDL: a window (desktop) or an offscreen one (headless:
// SDL's offscreen video driver with the software renderer, so it needs no
// display and no GPU), its SDL renderer, and the engine's SdlRenderer on it.
// An offscreen GL surface draws through a GL ES context that SDL's offscreen
// driver makes with EGL (a GPU's driver, or Mesa's software one), also
// without a window system: for measuring what a GPU driver costs a frame.
//
// create() initialises SDL's video for the display and the destructor shuts
// it down again, so make one display at a time. The display owns the window,
// the SDL renderer and the SdlRenderer (destroyed in the reverse order).

#include "backend/SdlRenderer.h"

#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class SdlDisplay {
public:
    /// Canvas: a window whose size only its host sets (a browser page's
    /// canvas, sized by the page in device pixels): not resizable, and not
    /// scaled again for the pixel ratio.
    /// OffscreenGl: offscreen through EGL and SDL's GL ES renderer; create()
    /// gives null when there is no such renderer (no fallback).
    enum class Mode { Window, Offscreen, Canvas, OffscreenGl };

    /// Where a window goes when no place is given: the middle of the screen.
    static constexpr int kCentred = -0x7fffffff;

    /// A display of width x height pixels; null (with a log line) when SDL
    /// cannot make one. A window is resizable and asks for the screen's own
    /// pixels on a high-density screen (the renderer draws at the output's
    /// size), its top left at (x, y) of the desktop.
    static std::unique_ptr<SdlDisplay> create(Mode mode, const std::string& title, int width,
                                              int height, int x = kCentred, int y = kCentred);
    /// True when SDL finds a window system to open a window on, not only its
    /// offscreen or dummy drivers. Starts and stops SDL's video to ask.
    static bool windowSystemAvailable();
    ~SdlDisplay();
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

    Mode getMode() const { return m_mode; }
    SDL_Window* getWindow() const { return m_window; }
    SDL_Renderer* getSdlRenderer() const { return m_sdlRenderer; }
    /// The renderer to hand to the director.
    SdlRenderer& getRenderer() const { return *m_renderer; }
    /// The window's id, to match SDL events to it.
    unsigned int getWindowId() const;

    /// The window's icon from RGBA8 rows (top first); false when SDL refuses it.
    bool setIcon(const unsigned char* rgba, int width, int height);
    /// Fullscreen on the window's screen at the desktop's resolution, or back.
    bool setFullscreen(bool fullscreen);
    bool isFullscreen() const;

private:
    explicit SdlDisplay(Mode mode) : m_mode(mode) {}

    Mode m_mode;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> m_renderer;
    bool m_videoStarted = false;
};

} // namespace engine
