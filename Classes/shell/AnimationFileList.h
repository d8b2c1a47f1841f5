#pragma once
// The skeletal animation files the loading step registers besides the type
// tables' own, and the files a type table row names. A count below 1 means
// the path itself; a count n means n numbered files: the path is a pattern
// whose "%d" placeholders (a folder and a file that both carry the number)
// all take j, for j = 1 to n (FormatNumberedName: the pattern is data and
// never reaches printf).

#include <string>
#include <vector>

namespace AnimationFileList {

/// The effects' files no type table names, registered after every type's, in this order.
std::vector<std::string> fixedEffectFiles();

/// The files of one row, in registering order.
std::vector<std::string> filesOf(const std::string& path, int count);

} // namespace AnimationFileList
