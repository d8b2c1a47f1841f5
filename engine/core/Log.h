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

/// Writes a line of detail (what a stand-in was asked, a library's probing)
/// as log() does, but only while verbose logging is on.
void logVerbose(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Turns the detail lines of logVerbose on or off (off at start).
void setLogVerbose(bool verbose);

} // namespace engine
