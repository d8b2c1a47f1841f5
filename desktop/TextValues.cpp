#include "TextValues.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace desktop {

namespace {

/// Text the C readers would see only in part: empty, led by white space (which
/// strtol and strtod skip) or holding a NUL byte (where they stop).
bool unreadableWhole(const std::string& text) {
    return text.empty() || std::isspace(static_cast<unsigned char>(text[0])) ||
           text.find('\0') != std::string::npos;
}

/// errno after strtod or strtof: ERANGE for a result that overflowed (not
/// finite, refused by the caller) or underflowed, which is kept when the
/// result is a subnormal number and not a nonzero value lost to zero.
bool fitsAfter(int error, double parsed) {
    return error == 0 || (error == ERANGE && parsed != 0.0);
}

/// Reads the whole text with convert (strtod, strtof): false when something
/// is left over, the value does not fit or it is not finite.
template <typename Number>
bool readWhole(const std::string& text, Number (*convert)(const char*, char**), Number& value) {
    char* end = nullptr;
    errno = 0;
    const Number parsed = convert(text.c_str(), &end);
    if (unreadableWhole(text) || *end != '\0' || !fitsAfter(errno, parsed) ||
        !std::isfinite(parsed)) {
        return false;
    }
    value = parsed;
    return true;
}

template <typename Number>
bool readWithin(const std::string& text, double min, double max, Number& value) {
    Number parsed = 0;
    if (!readFiniteNumber(text, parsed) || parsed < min || parsed > max) {
        return false;
    }
    value = parsed;
    return true;
}

} // namespace

bool readWholeInt(const std::string& text, long min, long max, int& value) {
    char* end = nullptr;
    errno = 0;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (unreadableWhole(text) || *end != '\0' || errno != 0 || parsed < min || parsed > max) {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

bool readFiniteNumber(const std::string& text, double& value) {
    return readWhole(text, std::strtod, value);
}

bool readFiniteNumber(const std::string& text, float& value) {
    return readWhole(text, std::strtof, value);
}

bool readNumberWithin(const std::string& text, double min, double max, double& value) {
    return readWithin(text, min, max, value);
}

bool readNumberWithin(const std::string& text, double min, double max, float& value) {
    return readWithin(text, min, max, value);
}

bool readFlag(const std::string& text, bool& value) {
    if (text == "true" || text == "1") {
        value = true;
        return true;
    }
    if (text == "false" || text == "0") {
        value = false;
        return true;
    }
    return false;
}

bool readSettingValue(const std::string& type, const std::string& text, SettingValue& value) {
    if (type == "bool") {
        value = false;
        return readFlag(text, std::get<bool>(value));
    }
    if (type == "int") {
        value = 0;
        return readWholeInt(text, INT_MIN, INT_MAX, std::get<int>(value));
    }
    if (type == "float") {
        value = 0.0f;
        return readFiniteNumber(text, std::get<float>(value));
    }
    if (type == "double") {
        value = 0.0;
        return readFiniteNumber(text, std::get<double>(value));
    }
    if (type == "string") {
        value = text;
        return true;
    }
    return false;
}

std::string settingRefusal(const std::string& type, const std::string& text) {
    const char* article = type == "int" ? "an" : "a";
    if (type == "bool" || type == "int" || type == "float" || type == "double") {
        return "\"" + text + "\" is not " + article + " " + type;
    }
    return "unknown type \"" + type + "\" (types: bool, int, float, double, string)";
}

} // namespace desktop
