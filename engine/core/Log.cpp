/*
 * Formats printf-style lines and passes each to a replaceable sink, or to stderr while no sink is
 * set. The sink and the two flags are function-local statics, built on first use, so a line can be
 * logged while other files' globals are still being constructed.
 */
#include "core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace engine {

namespace {
LogSink& currentSink() {
    static LogSink sink;
    return sink;
}
bool& quietFlag() {
    static bool quiet = false;
    return quiet;
}
bool& verboseFlag() {
    static bool verbose = false;
    return verbose;
}

void writeLine(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    // The first pass only measures. It uses up the va_list it is given, so it gets a copy and args
    // stays fresh for the second pass.
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (length > 0) {
        std::vector<char> buffer(static_cast<size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        line.assign(buffer.data(), static_cast<size_t>(length));
    }

    if (currentSink()) {
        currentSink()(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}
} // namespace

void log(const char* format, ...) {
    if (quietFlag()) {
        return;
    }
    va_list args;
    va_start(args, format);
    writeLine(format, args);
    va_end(args);
}

void logVerbose(const char* format, ...) {
    if (quietFlag() || !verboseFlag()) {
        return;
    }
    va_list args;
    va_start(args, format);
    writeLine(format, args);
    va_end(args);
}

LogSink setLogSink(LogSink sink) {
    LogSink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

void setLogQuiet(bool quiet) {
    quietFlag() = quiet;
}

void setLogVerbose(bool verbose) {
    verboseFlag() = verbose;
}

} // namespace engine
