#pragma once
// What both desktop hosts (window and headless) set up and tear down around
// the application: the asset and data folders from the options, the platform
// stand-in (whose purchases and rewards reach the game's platform bridge),
// the director's frame size, and the application's session.
// The host owns its environment; the environment owns the session and the
// platform stand-in. shutdown() (also run by the destructor) ends the
// application in the session's order.

#include "DesktopPlatform.h"
#include "HostOptions.h"
#include "editor/LevelMeasurer.h"

#include "session/ApplicationSession.h"

#include <memory>

namespace desktop {

class HostEnvironment {
public:
    explicit HostEnvironment(const HostOptions& options);
    ~HostEnvironment();
    HostEnvironment(const HostEnvironment&) = delete;
    HostEnvironment& operator=(const HostEnvironment&) = delete;

    /// Creates the application and runs it (it builds its first scene); false
    /// when it refuses to start, or when the asset folder holds none of the
    /// run's content (then nothing starts).
    bool launch();
    void enterBackground() { m_session.enterBackground(); }
    void enterForeground() { m_session.enterForeground(); }
    /// A new frame size: the game lays its screens out for it.
    void changeFrameSize(int width, int height) { m_session.changeFrameSize(width, height); }
    void shutdown() { m_session.shutdown(); }

    DesktopPlatform& platform() { return *m_platform; }
    const HostOptions& options() const { return m_options; }

private:
    HostOptions m_options;
    bool m_assetsHoldContent = true;
    std::unique_ptr<DesktopPlatform> m_platform;
    std::unique_ptr<editor::LevelMeasurer> m_measurer; ///< --editor: its "How hard"
    engine::ApplicationSession m_session;
};

} // namespace desktop
