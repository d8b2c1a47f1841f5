#pragma once
// `bubble`: the application in a window of the frame size, with sound, the
// mouse and fingers as touches and the keys of InputMapper, paced to the
// application's frame interval. Minimising the window sends the application
// to the background and restoring it brings it back; closing the window (or
// SIGINT/SIGTERM, which SDL turns into a quit) sends it to the background and
// ends the program cleanly. Without a display (no window system that SDL
// can reach) it opens nothing and exits with 2, saying so.

#include "HostOptions.h"

namespace desktop {

class WindowHost {
public:
    explicit WindowHost(const HostOptions& options) : m_options(options) {}

    /// Runs until the window closes; the process exit code (2: no window).
    int run();

private:
    HostOptions m_options;
};

} // namespace desktop
