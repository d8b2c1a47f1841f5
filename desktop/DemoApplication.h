#pragma once
// The application of `bubble --demo`, for looking at the engine without the
// game's content: it picks the screen policy for the 720 x 1280 design
// resolution by the game's rule (PlayColumnLayout) and shows the demo scene.

#include "platform/Application.h"

namespace desktop {

class DemoApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

} // namespace desktop
