/*
 * Picks the concrete application from the demo flag alone; the result is never null.
 */
#include "ApplicationFactory.h"

#include "DemoApplication.h"
#include "shell/AppDelegate.h"

namespace desktop {

std::unique_ptr<engine::Application> createApplication(const HostOptions& options) {
    if (options.demo) {
        return std::make_unique<DemoApplication>();
    }
    // Both branches convert to the base pointer on return.
    return std::make_unique<AppDelegate>();
}

} // namespace desktop
