/*
 * Plays a recording back by walking its entries in order: the session first runs up to the entry's
 * frame, then the entry is carried out. Checks and the end both go through one comparison, which
 * remembers the first difference. The outcome follows from that memory and from whether the end
 * was reached.
 */
#include "ReplayPlayer.h"

#include "ScriptRunner.h"
#include "ScriptSession.h"

#include "core/Log.h"

namespace desktop {

bool ReplayPlayer::checkOrigin(const std::string& gameVersion,
                               const std::string& contentFingerprint) const {
    const ReplayHeader& header = m_replay.header;
    // Both strings must match exactly. A mismatch is only logged and answered; whether to play on
    // is left to the caller.
    if (header.gameVersion == gameVersion && header.contentFingerprint == contentFingerprint) {
        return true;
    }
    engine::log("replay: recorded by version %s on content %s; this is version %s on content %s, "
                "so it may no longer play the same (its checks will tell)",
                header.gameVersion.c_str(), header.contentFingerprint.c_str(), gameVersion.c_str(),
                contentFingerprint.c_str());
    return false;
}

void ReplayPlayer::runUntil(ScriptSession& session, unsigned long frame) {
    unsigned long now = m_hooks.framesRun();
    // Runs just the frames still missing: at frame 100, an entry for 160 runs 60 and a second
    // entry for 160 runs none. The test also keeps the unsigned subtraction from wrapping round.
    if (frame > now) {
        session.runFrames(static_cast<int>(frame - now));
    }
}

void ReplayPlayer::compare(const ReplayEntry& entry) {
    ++m_checks;
    std::string now = m_hooks.stateFingerprint();
    // After the first difference, later ones pass in silence, so the stored frame stays the
    // earliest. The states parted somewhere after the last check that agreed: with checks at 60
    // and 120, a report for 120 means between the two.
    if (now == entry.fingerprint || m_diverged) {
        return;
    }
    m_diverged = true;
    m_divergedAt = entry.frame;
    engine::log("replay: diverged from the recording by frame %lu (state %s, recorded %s)",
                entry.frame, now.c_str(), entry.fingerprint.c_str());
}

ReplayPlayer::Outcome ReplayPlayer::play(ScriptSession& session) {
    bool ended = false;
    for (const ReplayEntry& entry : m_replay.entries) {
        // Leaving here skips the end entry, so a stopped session cannot count as matched.
        if (session.stopped()) {
            break;
        }
        runUntil(session, entry.frame);
        switch (entry.kind) {
        case ReplayEntry::Kind::Input:
            // A refused input does not stop the playback; the next check shows whether it
            // mattered.
            if (!ScriptRunner::execute(entry.command, session)) {
                engine::log("replay: frame %lu: \"%s\" was refused", entry.frame,
                            entry.command.toText().c_str());
            }
            break;
        case ReplayEntry::Kind::Drain:
            m_hooks.drainEvents();
            break;
        case ReplayEntry::Kind::Check:
            compare(entry);
            break;
        case ReplayEntry::Kind::End:
            compare(entry);
            ended = true;
            break;
        }
    }
    // Comes first, so a difference outweighs a missing end.
    if (m_diverged) {
        return Outcome::Diverged;
    }
    if (!ended) {
        engine::log("replay: the recording has no end (its run stopped early); its %d checks "
                    "agree up to frame %lu",
                    m_checks, m_hooks.framesRun());
        return Outcome::Unfinished;
    }
    engine::log("replay: matches the recording (%lu frames, %d checks)", m_hooks.framesRun(),
                m_checks);
    return Outcome::Matched;
}

} // namespace desktop
