#pragma once
// Short fingerprints (64-bit FNV-1a, as 16 hex digits) that a replay carries
// to tell whether it still fits: one of the game's state, one of the content.

#include <string>

namespace desktop {

/// The fingerprint of a text.
std::string fingerprintText(const std::string& text);

/// The fingerprint of every file under a folder: their paths relative to it
/// and their bytes, in path order. "unreadable" when the folder cannot be walked.
std::string fingerprintFolder(const std::string& folder);

} // namespace desktop
