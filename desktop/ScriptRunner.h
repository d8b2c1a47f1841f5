#pragma once
// Runs a headless script (see ScriptCommand for the commands) against a
// session. The whole script is parsed before anything runs, so a typo on the
// last line does not waste a long run.

#include "ScriptCommand.h"

#include <string>
#include <vector>

namespace desktop {

class ScriptSession;

class ScriptRunner {
public:
    /// frameTime: the run's seconds per frame, which turns waits into frames.
    explicit ScriptRunner(float frameTime = 1.0f / 60.0f) : m_frameTime(frameTime) {}

    /// Parses script text; false with one message per bad line in errors (a
    /// wait of more than ScriptCommand::kMaxFrames frames is a bad line).
    bool load(const std::string& text, std::vector<std::string>& errors);
    /// Reads and parses a script file; false when unreadable or invalid.
    bool loadFile(const std::string& path, std::vector<std::string>& errors);

    /// Runs every command in order; answers the number of commands that
    /// failed (files that could not be written, values refused).
    int run(ScriptSession& session) const;

    const std::vector<ScriptCommand>& commands() const { return m_commands; }

    /// Whole frames that make up a wait (at least 0; rounded to the nearest;
    /// a count beyond what a long long holds answers its largest value).
    static long long framesFor(double seconds, float frameTime);

    /// Runs one command; false when it failed.
    static bool execute(const ScriptCommand& command, ScriptSession& session);

private:
    float m_frameTime;
    std::vector<ScriptCommand> m_commands;
};

} // namespace desktop
