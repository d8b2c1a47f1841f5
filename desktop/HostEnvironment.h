#pragma once
// What both desktop hosts (window and headless) set up and tear down around
// the application: the asset and data folders from the options, the platform
// stand-in, the director's frame size, and the application object itself.
// The host owns its environment; the environment owns the application and
// the platform stand-in. shutdown() (also run by the destructor) tells the
// application it goes to the background, then frees the director, the caches
// and the application, in that order.

#include "DesktopPlatform.h"
#include "HostOptions.h"

#include "platform/Application.h"

#include <memory>

namespace desktop {

class HostEnvironment {
public:
    explicit HostEnvironment(const HostOptions& options);
    ~HostEnvironment();
    HostEnvironment(const HostEnvironment&) = delete;
    HostEnvironment& operator=(const HostEnvironment&) = delete;

    /// Creates the application and runs it (it builds its first scene); false
    /// when it refuses to start.
    bool launch();
    void enterBackground();
    void enterForeground();
    void shutdown();

    DesktopPlatform& platform() { return *m_platform; }
    const HostOptions& options() const { return m_options; }

private:
    HostOptions m_options;
    std::unique_ptr<DesktopPlatform> m_platform;
    std::unique_ptr<engine::Application> m_application;
    bool m_inBackground = false;
};

} // namespace desktop
