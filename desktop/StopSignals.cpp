/*
 * Swaps in a handler for both stop signals that stores the first one's number, and puts the
 * previous handlers back on destruction. The state is static, shared by the handler and
 * received().
 */
#include "StopSignals.h"

#include <csignal>

namespace desktop {

namespace {

volatile std::sig_atomic_t s_received = 0;
constexpr int kStopSignals[] = {SIGINT, SIGTERM};
struct sigaction s_previous[2];

extern "C" void noteStopSignal(int signalNumber) {
    if (s_received == 0) {
        s_received = signalNumber;
    }
}

} // namespace

StopSignals::StopSignals() {
    // Cleared before the handlers go in, so a signal arriving right after is kept.
    s_received = 0;
    struct sigaction action {};
    action.sa_handler = noteStopSignal;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < 2; ++i) {
        sigaction(kStopSignals[i], &action, &s_previous[i]);
    }
}

StopSignals::~StopSignals() {
    for (int i = 0; i < 2; ++i) {
        sigaction(kStopSignals[i], &s_previous[i], nullptr);
    }
    s_received = 0;
}

int StopSignals::received() {
    return s_received;
}

} // namespace desktop
