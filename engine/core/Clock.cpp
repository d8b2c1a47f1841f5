/*
 * Answers from the installed function when there is one, else from steady_clock; one
 * function-local static, built on first use, holds that choice.
 */
#include "core/Clock.h"

#include <chrono>

namespace engine {

namespace {
ClockSource& source() {
    static ClockSource clock;
    return clock;
}
} // namespace

int64_t currentTimeMillis() {
    if (source()) {
        return source()();
    }
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void setClockSource(ClockSource clock) {
    source() = std::move(clock);
}

} // namespace engine
