#pragma once
// The skeletal animation files a type table row names. A count below 1 means
// the path itself; a count n means n numbered files: the path is a pattern
// whose "%d" placeholders (a folder and a file that both carry the number)
// all take j, for j = 1 to n. The pattern comes from a data file, so it is
// never used as a printf format: only "%d" is replaced, "%%" gives "%", and
// a pattern with any other conversion is refused (logged, no files).

#include <string>
#include <vector>

namespace AnimationFileList {

/// The files of one row, in registering order; empty when the pattern is refused.
std::vector<std::string> filesOf(const std::string& path, int count);

/// The pattern with every "%d" replaced by number; false for any other
/// conversion or a lone "%" at the end.
bool expandPattern(const std::string& pattern, int number, std::string& out);

} // namespace AnimationFileList
