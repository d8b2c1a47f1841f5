#pragma once
// `bubble`: the application in a window titled "Bubbles" with the game's
// icon, with sound, the
// mouse and fingers as touches and the keys of InputMapper, paced to the
// application's frame interval. Minimising the window sends the application
// to the background and restoring it brings it back; closing the window (or
// SIGINT/SIGTERM, which SDL turns into a quit) sends it to the background and
// ends the program cleanly. Without a display (no window system that SDL
// can reach) it opens nothing and exits with 2, saying so.
//
// The window: the size asked for, else the one remembered from the last run,
// else the largest phone shape, fitted into the screen keeping its shape; at
// the remembered place when it is still on a screen. The player may resize it
// and toggle fullscreen with F11 or Alt+Enter: while the size changes the
// frame keeps the shape the screens are laid out for, and once it has settled
// the frame is the whole window and the game lays its screens out for it; a
// run that is recorded keeps one size, which the replay needs. Its place and size are
// written to "window.json" in the data folder when it closes.

#include "HostOptions.h"
#include "WindowPlacement.h"

#include <string>

namespace desktop {

class WindowHost {
public:
    explicit WindowHost(const HostOptions& options) : m_options(options) {}

    /// Runs until the window closes; the process exit code (2: no window).
    int run();

private:
    /// Where the window opens and its size (the frame), fitted to the screen.
    WindowRect chooseWindow();
    /// One line when the window is smaller than the --size asked for.
    void reportScaledDown(const WindowRect& window) const;
    /// The data folder the window's place is remembered in.
    std::string dataFolder() const;

    HostOptions m_options;
};

} // namespace desktop
