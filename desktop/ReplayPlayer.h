#pragma once
// Plays a replay back into a script session (the headless host): each input
// at its frame, in the file's order, frames run in between, and every check
// compared with the state at that moment. The first check that differs is
// reported with its frame; the run still goes on to the end, so the final
// dump shows where it ended up.

#include "ReplayFile.h"

#include <functional>
#include <string>

namespace desktop {

class ScriptSession;

class ReplayPlayer {
public:
    struct Hooks {
        std::function<unsigned long()> framesRun;
        std::function<std::string()> stateFingerprint;
        std::function<void()> drainEvents; ///< takes the event sections, as a dump would
    };
    enum class Outcome { Matched, Diverged, Unfinished };

    /// The replay and the hooks are not owned; they outlive the player.
    ReplayPlayer(const ReplayFile& replay, Hooks hooks)
        : m_replay(replay), m_hooks(std::move(hooks)) {}

    /// Logs a line when the replay was made by another version or on other
    /// content, since it may then no longer fit; answers whether both match.
    bool checkOrigin(const std::string& gameVersion, const std::string& contentFingerprint) const;

    /// Plays every entry; Matched when every check and the end agree,
    /// Unfinished when the recording has no end (its run was killed) but all
    /// its checks agree. Logs the outcome in one line.
    Outcome play(ScriptSession& session);

    /// The frame of the first check that differed (Diverged only).
    unsigned long divergedAt() const { return m_divergedAt; }

private:
    void runUntil(ScriptSession& session, unsigned long frame);
    void compare(const ReplayEntry& entry);

    const ReplayFile& m_replay;
    Hooks m_hooks;
    bool m_diverged = false;
    unsigned long m_divergedAt = 0;
    int m_checks = 0;
};

} // namespace desktop
