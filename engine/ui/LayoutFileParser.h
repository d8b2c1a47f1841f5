#pragma once
// Reads the text of a layout file (JSON, described in docs/formats.md)
// into LayoutData. Strict: a value of the wrong kind or out of range, an
// unknown key or widget type, an animation of a widget the tree does not have
// all make the whole file bad, and the error names where and what, so a
// content generator's mistakes show at once.

#include "ui/LayoutData.h"

#include <string>

namespace engine {

class LayoutFileParser {
public:
    /// Widget trees nest at most this deep.
    static constexpr int kMaxDepth = 64;

    /// True on success; on failure out is unspecified and error says what was wrong.
    static bool parse(const std::string& text, LayoutData& out, std::string& error);
};

} // namespace engine
