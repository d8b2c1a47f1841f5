#include "ApplicationFactory.h"

#include "DemoApplication.h"

namespace desktop {

std::unique_ptr<engine::Application> createApplication() {
    return std::make_unique<DemoApplication>();
}

} // namespace desktop
