#include "platform/NumberText.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace engine {

namespace {

// Standard libraries that have floating-point to_chars/from_chars say so here.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
constexpr bool kStandardFloatingCharconv = true;
#else
constexpr bool kStandardFloatingCharconv = false;
#endif

template <typename Number> Number parse(const char* text, char** end);
template <> float parse<float>(const char* text, char** end) {
    return std::strtof(text, end);
}
template <> double parse<double>(const char* text, char** end) {
    return std::strtod(text, end);
}

bool startsWithWord(std::string_view text, size_t at, std::string_view word) {
    if (text.size() - at < word.size()) {
        return false;
    }
    for (size_t i = 0; i < word.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != word[i]) {
            return false;
        }
    }
    return true;
}

size_t digitsFrom(std::string_view text, size_t at) {
    size_t end = at;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) {
        ++end;
    }
    return end;
}

// The length of the number the text starts with, in the general form
// from_chars reads: [-] digits [. digits] [e [+-] digits], or inf, infinity,
// nan, nan(chars). 0 when the text starts with no number.
size_t numberLength(std::string_view text) {
    size_t at = !text.empty() && text[0] == '-' ? 1 : 0;
    if (startsWithWord(text, at, "infinity")) {
        return at + 8;
    }
    if (startsWithWord(text, at, "inf")) {
        return at + 3;
    }
    if (startsWithWord(text, at, "nan")) {
        size_t end = at + 3;
        if (end < text.size() && text[end] == '(') {
            size_t close = end + 1;
            while (close < text.size() &&
                   (std::isalnum(static_cast<unsigned char>(text[close])) || text[close] == '_')) {
                ++close;
            }
            if (close < text.size() && text[close] == ')') {
                end = close + 1;
            }
        }
        return end;
    }
    size_t integerEnd = digitsFrom(text, at);
    size_t end = integerEnd;
    bool anyDigit = integerEnd > at;
    if (end < text.size() && text[end] == '.') {
        size_t fractionEnd = digitsFrom(text, end + 1);
        anyDigit = anyDigit || fractionEnd > end + 1;
        end = fractionEnd;
    }
    if (!anyDigit) {
        return 0;
    }
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        size_t exponent = end + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) {
            ++exponent;
        }
        size_t exponentEnd = digitsFrom(text, exponent);
        if (exponentEnd > exponent) {
            end = exponentEnd;
        }
    }
    return end;
}

template <typename Number> bool portableReadNumber(std::string_view text, Number& out) {
    size_t length = numberLength(text);
    if (length == 0) {
        return false;
    }
    // A copy ends the number where the reading must stop (strtod would go on
    // into hexadecimal forms, and the view need not end in a NUL).
    std::string number(text.substr(0, length));
    errno = 0;
    char* end = nullptr;
    Number value = parse<Number>(number.c_str(), &end);
    if (end == number.c_str()) {
        return false;
    }
    // Too large, or so small that nothing of it is left: out of range.
    if (errno == ERANGE && (std::isinf(value) || value == Number(0))) {
        return false;
    }
    out = value;
    return true;
}

// A value's shortest decimal digits (no leading or trailing zeros) and the
// power of ten of the first digit: 50 is "5" and 1, 0.125 is "125" and -1.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

template <typename Number> bool readsBackAs(const Decimal& decimal, Number value) {
    std::string text = decimal.digits.substr(0, 1) + "." + decimal.digits.substr(1) + "e" +
                       std::to_string(decimal.exponent);
    return parse<Number>(text.c_str(), nullptr) == value;
}

// The digits one unit up or down in the last place ("129" -> "130"), as many.
Decimal stepLastDigit(Decimal decimal, int step) {
    std::string& digits = decimal.digits;
    size_t at = digits.size();
    while (at > 0) {
        --at;
        int digit = digits[at] - '0' + step;
        if (digit >= 0 && digit <= 9) {
            digits[at] = static_cast<char>('0' + digit);
            break;
        }
        digits[at] = step > 0 ? '0' : '9';
        if (at == 0) {
            if (step > 0) {
                digits.insert(digits.begin(), '1');
                digits.pop_back();
                ++decimal.exponent;
            }
        }
    }
    if (digits.find_first_not_of('0') == std::string::npos) {
        return Decimal{};
    }
    if (digits[0] == '0') { // "100" down is "099": "999" a power of ten lower
        digits.erase(digits.begin());
        digits.push_back('9');
        --decimal.exponent;
    }
    return decimal;
}

Decimal withoutTrailingZeros(Decimal decimal) {
    while (decimal.digits.size() > 1 && decimal.digits.back() == '0') {
        decimal.digits.pop_back();
    }
    return decimal;
}

// The fewest digits that read back as the value; among them the correctly
// rounded ones, else their neighbour (near powers of two the interval that
// reads back is lopsided).
template <typename Number> Decimal shortestDecimal(Number magnitude) {
    const int maxDigits = std::numeric_limits<Number>::max_digits10;
    Decimal found;
    for (int digits = 1; digits <= maxDigits; ++digits) {
        char buffer[64];
        std::snprintf(buffer, sizeof(buffer), "%.*e", digits - 1, static_cast<double>(magnitude));
        Decimal rounded;
        const char* at = buffer;
        for (; *at && *at != 'e'; ++at) {
            if (*at != '.') {
                rounded.digits += *at;
            }
        }
        rounded.exponent = *at == 'e' ? std::atoi(at + 1) : 0;
        found = rounded;
        if (readsBackAs(rounded, magnitude)) {
            return withoutTrailingZeros(rounded);
        }
        for (int step : {1, -1}) {
            Decimal neighbour = stepLastDigit(rounded, step);
            if (!neighbour.digits.empty() && readsBackAs(neighbour, magnitude)) {
                return withoutTrailingZeros(neighbour);
            }
        }
    }
    return withoutTrailingZeros(found);
}

// Fixed ("50", "0.001") or scientific ("1e+20", "1.5e-07") notation,
// whichever is shorter, fixed on a tie: the choice to_chars makes.
template <typename Number> std::string portableShortestText(Number value) {
    if (std::isnan(value)) {
        return std::signbit(value) ? "-nan" : "nan";
    }
    std::string sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value)) {
        return sign + "inf";
    }
    if (value == Number(0)) {
        return sign + "0";
    }
    Decimal decimal = shortestDecimal(std::fabs(value));
    const std::string& digits = decimal.digits;
    const int count = static_cast<int>(digits.size());

    std::string scientific = digits.substr(0, 1);
    if (count > 1) {
        scientific += "." + digits.substr(1);
    }
    char exponent[16];
    std::snprintf(exponent, sizeof(exponent), "e%c%02d", decimal.exponent < 0 ? '-' : '+',
                  std::abs(decimal.exponent));
    scientific += exponent;

    std::string fixed;
    if (decimal.exponent < 0) {
        fixed = "0." + std::string(static_cast<size_t>(-decimal.exponent - 1), '0') + digits;
    } else if (count <= decimal.exponent + 1) {
        // A whole number: its exact digits, as printf's %f writes them.
        char whole[400];
        std::snprintf(whole, sizeof(whole), "%.0f", std::fabs(static_cast<double>(value)));
        fixed = whole;
    } else {
        fixed = digits.substr(0, static_cast<size_t>(decimal.exponent + 1)) + "." +
                digits.substr(static_cast<size_t>(decimal.exponent + 1));
    }
    return sign + (scientific.size() < fixed.size() ? scientific : fixed);
}

template <typename Number> std::string standardShortest(Number value) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
#else
    return portableShortestText(value);
#endif
}

template <typename Number> bool standardRead(std::string_view text, Number& out) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    Number value{};
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc()) {
        return false;
    }
    out = value;
    return true;
#else
    return portableReadNumber(text, out);
#endif
}

} // namespace

std::string NumberText::shortest(float value) {
    return standardShortest(value);
}
std::string NumberText::shortest(double value) {
    return standardShortest(value);
}
bool NumberText::read(std::string_view text, float& out) {
    return standardRead(text, out);
}
bool NumberText::read(std::string_view text, double& out) {
    return standardRead(text, out);
}

std::string NumberText::portableShortest(float value) {
    return portableShortestText(value);
}
std::string NumberText::portableShortest(double value) {
    return portableShortestText(value);
}
bool NumberText::portableRead(std::string_view text, float& out) {
    return portableReadNumber(text, out);
}
bool NumberText::portableRead(std::string_view text, double& out) {
    return portableReadNumber(text, out);
}

bool NumberText::usesStandardLibrary() {
    return kStandardFloatingCharconv;
}

} // namespace engine
