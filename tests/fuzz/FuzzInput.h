#pragma once
// Shared by the fuzz entries: the libFuzzer entry point's declaration, quiet logging
// and a check that aborts (so the fuzzer reports it) when an invariant breaks.

#include "core/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzzing {

/// The input as text, with the log silenced (log lines would only slow the fuzzer).
inline std::string inputText(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogQuiet(true), true);
    (void)quiet;
    return std::string(reinterpret_cast<const char*>(data), size);
}

inline void require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
        std::abort();
    }
}

} // namespace fuzzing
