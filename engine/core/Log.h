#pragma once
// The engine's one logging function. Every subsystem writes through it.
// By default lines go to stderr; tests install a sink to capture or silence them.

#include <functional>
#include <string>

namespace engine {

/// Writes one printf-style line to the current sink (a newline is added).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

using LogSink = std::function<void(const std::string& line)>;

/// Replaces the sink; an empty function restores stderr. Returns the previous sink.
LogSink setLogSink(LogSink sink);

/// Silences every line (the sink is not called) while quiet is true.
void setLogQuiet(bool quiet);

} // namespace engine
