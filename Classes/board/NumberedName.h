#pragma once
// Names built from data patterns such as an animation name "zb_gem%d" or an
// animation file "bubble/gem%d_%d.ExportJson". A pattern is data, so it is never
// handed to printf: each "%d" takes the next integer, and every other character,
// including any other '%' sequence ("%s", "%n", "%%"), is copied as it stands.
// A "%d" without an integer left stays as written.

#include <initializer_list>
#include <string>

std::string FormatNumberedName(const std::string& pattern, std::initializer_list<int> numbers);
