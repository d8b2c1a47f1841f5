#pragma once
// The application of `bubble --demo`, for looking at the engine without the
// game: it shows the demo scene on a 720 x 1280 design area, all of it in
// sight, and uses nothing of the game's code.

#include "platform/Application.h"

namespace desktop {

class DemoApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

} // namespace desktop
