#pragma once
// Wall-clock milliseconds, injectable so tests control time.

#include <cstdint>
#include <functional>

namespace engine {

using ClockSource = std::function<int64_t()>;

/// Milliseconds since an arbitrary fixed point; monotonic unless a test clock says otherwise.
int64_t currentTimeMillis();

/// Installs a clock (tests); an empty function restores the system clock.
void setClockSource(ClockSource source);

} // namespace engine
