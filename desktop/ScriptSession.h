#pragma once
// What a headless script drives. The headless host implements it; tests of
// the script runner use a fake.

#include "core/Director.h"

#include <string>
#include <vector>

namespace desktop {

class ScriptSession {
public:
    virtual ~ScriptSession() = default;
    virtual float frameTime() const = 0;
    virtual void runFrames(int count) = 0;
    virtual void touch(engine::TouchPhase phase, int id, const engine::Vec2& location) = 0;
    virtual void key(engine::Key key) = 0;
    /// The file-writing and value-setting steps answer false when they fail
    /// (and log why); the script goes on.
    virtual bool screenshot(const std::string& path) = 0;
    virtual bool dump(const std::string& path) = 0;
    virtual bool setSetting(const std::string& key, const std::string& type,
                            const std::string& value) = 0;
    virtual bool setPlatformAnswer(const std::string& name, const std::string& value) = 0;
    virtual void pay(const std::string& productId) = 0;
    virtual void reward(int coins) = 0;
    /// The application goes to the background (music pauses) and comes back.
    virtual void background() = 0;
    virtual void foreground() = 0;
    /// The frame becomes width x height pixels (a window resized).
    virtual void resize(int width, int height) = 0;
    /// The named state sections of the dump as JSON text (as `dump` writes
    /// them, without the events): what the bot sees of the screen.
    virtual std::string state(const std::vector<std::string>& sections) const = 0;
    /// The run's seed (--seed, 0 without one): a player model seeds its own
    /// random numbers with it, so its games differ with the seed as the game's do.
    virtual long seed() const { return 0; }
    /// True once the run must end (a stop signal): no command runs after it.
    virtual bool stopped() const { return false; }
};

} // namespace desktop
