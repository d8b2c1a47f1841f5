#pragma once
// The orderly end of a host: the director first (the running scene leaves the
// stage while every single instance still exists), then the application
// object (which deletes the game's single instances), then the engine's
// caches, the notification centre, the settings store and the audio engine.
// The caller tells the application it goes to the background before.

#include "platform/Application.h"

#include <memory>

class EngineShutdown {
public:
    /// Ends everything in that order; application is null afterwards.
    static void run(std::unique_ptr<engine::Application>& application);
};
