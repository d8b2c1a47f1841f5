#pragma once
// Ctrl+C (SIGINT) and SIGTERM for a run that reads no window events: while an
// instance lives, either signal only notes itself, and the run stops at its
// next frame boundary, writes nothing more and exits with 128 + the signal's
// number (130, 143). The handlers that were there before come back when the
// instance goes. One instance at a time; the host that runs creates it.

namespace desktop {

class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    /// The first stop signal since the instance was made; 0 when none came.
    static int received();
    /// The exit code of a run stopped by that signal.
    static int exitCodeFor(int signalNumber) { return 128 + signalNumber; }
};

} // namespace desktop
