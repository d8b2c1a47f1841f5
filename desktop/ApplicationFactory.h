#pragma once
// Which application the desktop host runs: the game, or the engine's demo
// scene (--demo) for looking at the engine without the game's content.

#include "HostOptions.h"

#include "platform/Application.h"

#include <memory>

namespace desktop {

/// A new application object; the host owns it and deletes it at the end.
std::unique_ptr<engine::Application> createApplication(const HostOptions& options);

} // namespace desktop
