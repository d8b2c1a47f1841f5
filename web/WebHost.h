#pragma once
// The application in a browser page: the canvas is the window (SDL draws it
// with WebGL), the mouse and fingers are touches, Escape and the browser's
// back are the back key, and the page's frame callback runs one frame at a
// time (a browser page may not block). The frame is the canvas's backing store
// in device pixels, which the page sizes to the window (web/shell.html); the
// launch size picks the game's screen policy, later sizes re-size the frame. The data folder is
// IndexedDB's (web/data.js loads it before main); each flush of the settings store is written back
// to it. Hiding the page sends the application to the background (and writes back what it flushed
// then) at once, and showing it brings it back.
//
// The editor's How hard plays its games in Web Workers (WorkerLevelMeasurer).
//
// main() creates the one host and never deletes it: the page's run ends when
// the tab closes.

#include "HostEnvironment.h"
#include "HostOptions.h"
#include "InputMapper.h"
#include "WorkerLevelMeasurer.h"

#include "backend/SdlDisplay.h"

#include <emscripten/html5.h>

#include <memory>
#include <string>

namespace web {

class WebHost {
public:
    explicit WebHost(const desktop::HostOptions& options);

    /// Opens the canvas and sound and launches the application; false (with
    /// a log line) when it cannot start.
    bool start();
    /// One frame: input, the platform stand-in, the director, the data sync.
    void frame();
    /// The page re-sized the canvas's backing store to width x height pixels.
    void resize(int width, int height);
    /// The page's size has settled at width x height device pixels: the frame
    /// becomes that, and the game lays its screens out for the new shape.
    void settle(int width, int height);
    /// The browser's back (or a phone's back gesture): the device's back key.
    void back();

    /// The settings store's text of a key ("" when it has none), and a set
    /// followed by a flush: the page's console hooks for tests and support.
    static std::string setting(const std::string& key);
    static bool setSetting(const std::string& key, const std::string& value);

private:
    static EM_BOOL visibilityChanged(int eventType, const EmscriptenVisibilityChangeEvent* event,
                                     void* host);
    /// A hidden tab is the phone's home screen: the background, then back.
    void setHidden(bool hidden);
    void handleEvents();
    /// Writes the data folder back to IndexedDB when the store has flushed.
    void syncDataAfterFlush();

    desktop::HostOptions m_options;
    std::unique_ptr<engine::SdlDisplay> m_display;
    std::unique_ptr<desktop::HostEnvironment> m_environment;
    desktop::InputMapper m_input;
    std::unique_ptr<WorkerLevelMeasurer> m_measurer; ///< the editor's How hard
    double m_lastSeconds = 0.0;
    unsigned long m_flushesSynced = 0;
    bool m_hidden = false;
    bool m_firstFrameLogged = false;
};

} // namespace web
