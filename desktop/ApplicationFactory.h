#pragma once
// Which application the desktop host runs. The one place to change when the
// game's application object takes over from the demo.

#include "platform/Application.h"

#include <memory>

namespace desktop {

/// A new application object; the host owns it and deletes it at the end.
std::unique_ptr<engine::Application> createApplication();

} // namespace desktop
