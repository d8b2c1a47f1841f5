#pragma once
// Text and number conversions shared by the content readers (CSV tables, JSON
// files, property lists). They behave like the C library's atoi/atof, except
// that values outside the target type saturate instead of being undefined, so
// a hostile or corrupt file can never trigger undefined behaviour.

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace content {

/// Leading decimal integer of text (white space, sign, digits), 0 when there is none.
/// Out-of-range values saturate at INT_MIN / INT_MAX.
inline int decimalInt(const char* text) {
    if (!text) {
        return 0;
    }
    long value = std::strtol(text, nullptr, 10);
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

/// Leading floating-point number of text, 0 when there is none (overflow gives +-infinity).
inline float decimalFloat(const char* text) {
    return text ? std::strtof(text, nullptr) : 0.0f;
}

/// A double truncated toward zero, saturating at the int range (NaN gives 0).
inline int truncateToInt(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (value <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

/// A double kept as a float; beyond the float range it becomes +-infinity, as the
/// hardware conversion would, instead of the undefined cast.
inline float narrowToFloat(double value) {
    if (value > static_cast<double>(FLT_MAX)) {
        return HUGE_VALF;
    }
    if (value < -static_cast<double>(FLT_MAX)) {
        return -HUGE_VALF;
    }
    return static_cast<float>(value);
}

} // namespace content
