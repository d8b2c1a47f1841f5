#pragma once
// The application the host runs until the game's own exists: it picks the
// screen policy for the 720 x 1280 design resolution the way the game does
// (taller than 1.6:1 shows the full width, otherwise the full height) and
// shows the demo scene.

#include "platform/Application.h"

namespace desktop {

class DemoApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

} // namespace desktop
