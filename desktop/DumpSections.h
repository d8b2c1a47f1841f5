#pragma once
// The sections of a headless dump, in order: "frame", "scene", "settings",
// "sounds", "notifications", "platform"; the game adds its own after them
// (GameDumpSections).

#include "StateDump.h"

#include <functional>

namespace desktop {

class DesktopPlatform;
}
namespace engine {
class SdlRenderer;
}
namespace desktop {

struct DumpSources {
    std::function<unsigned long()> frameNumber; ///< frames run so far
    float frameTime = 1.0f / 60.0f;
    DesktopPlatform* platform = nullptr; ///< not owned
    /// The renderer whose last drawn frame the counters report (the last
    /// screenshot headless, the last presented frame in a window); not owned;
    /// null: they read 0.
    const engine::SdlRenderer* renderer = nullptr;
};

void addStandardSections(StateDump& dump, const DumpSources& sources);

} // namespace desktop
