#pragma once
// One run of an application object inside a host: launching it, telling it
// about the background and the foreground once each way and about a new
// frame size, and the orderly end.
// The composition root of the engine: it sits above every other engine
// folder, and only hosts use it.
//
// The end frees, in this order: the director (the running scene leaves the
// stage while every single instance still exists), the application object
// (which deletes the game's single instances), the engine's caches and
// managers, the notification centre, the settings store, the audio engine
// and last the file access (the settings store's data folder).
//
// A host owns its session; the session owns the application from launch()
// until shutdown() (also run by the destructor). Main thread only.

#include "platform/Application.h"

#include <memory>

namespace engine {

class ApplicationSession {
public:
    ApplicationSession() = default;
    ~ApplicationSession();
    ApplicationSession(const ApplicationSession&) = delete;
    ApplicationSession& operator=(const ApplicationSession&) = delete;

    /// Takes the application and runs it (it builds its first scene). False
    /// when it refuses to start; it is kept all the same, so the host can
    /// still end it in order.
    bool launch(std::unique_ptr<Application> application);
    /// Each tells the application once; repeated calls do nothing.
    void enterBackground();
    void enterForeground();
    /// A new frame size: the director takes it, the application chooses its
    /// design resolution for it, and the running scene lays itself out again.
    void changeFrameSize(int width, int height);
    /// Tells the application it goes to the background, then frees
    /// everything in the order above. Nothing when nothing was launched.
    void shutdown();

    bool isRunning() const { return m_application != nullptr; }
    bool isInBackground() const { return m_inBackground; }

private:
    std::unique_ptr<Application> m_application;
    bool m_inBackground = false;
};

} // namespace engine
