#pragma once
// The sections of a headless dump, in order: "frame", "scene", "settings",
// "sounds", "notifications", "platform"; the game adds its own after them
// (GameDumpSections).

#include "StateDump.h"

#include <functional>

namespace desktop {

class DesktopPlatform;

struct DumpSources {
    std::function<unsigned long()> frameNumber; ///< frames run so far
    float frameTime = 1.0f / 60.0f;
    DesktopPlatform* platform = nullptr; ///< not owned
};

void addStandardSections(StateDump& dump, const DumpSources& sources);

} // namespace desktop
