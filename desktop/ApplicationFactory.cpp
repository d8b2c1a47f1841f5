#include "ApplicationFactory.h"

#include "shell/AppDelegate.h"
#include "DemoApplication.h"

namespace desktop {

std::unique_ptr<engine::Application> createApplication(const HostOptions& options) {
    if (options.demo) {
        return std::make_unique<DemoApplication>();
    }
    return std::make_unique<AppDelegate>();
}

} // namespace desktop
