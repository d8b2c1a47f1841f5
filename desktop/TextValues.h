#pragma once
// Strict readings of the values that the command line, scripts and platform
// answers give as text: the whole text must be the value, so "12abc", "",
// text with a NUL byte in it or a number too large for its type is refused
// rather than read as far as it goes. Numbers too small to be normal (the
// subnormal ones) are read as they are; one that is not zero but would read
// as zero is refused. On refusal the value is left as it was.

#include <string>
#include <variant>

namespace desktop {

/// A decimal integer within [min, max].
bool readWholeInt(const std::string& text, long min, long max, int& value);
/// A finite number that fits its type.
bool readFiniteNumber(const std::string& text, double& value);
bool readFiniteNumber(const std::string& text, float& value);
/// A finite number within [min, max].
bool readNumberWithin(const std::string& text, double min, double max, double& value);
bool readNumberWithin(const std::string& text, double min, double max, float& value);
/// "true" or "1", "false" or "0".
bool readFlag(const std::string& text, bool& value);

/// A value for the settings store, of the type named "bool", "int", "float",
/// "double" or "string" (any text); on refusal value holds that type's zero.
using SettingValue = std::variant<bool, int, float, double, std::string>;
bool readSettingValue(const std::string& type, const std::string& text, SettingValue& value);
/// Why readSettingValue refuses: "unknown type "blob" (types: ...)" or
/// ""x" is not an int".
std::string settingRefusal(const std::string& type, const std::string& text);

} // namespace desktop
