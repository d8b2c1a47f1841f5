// The settings store's number texts: the portable forms (the browser build's)
// must write and read exactly what the standard library's do, or a value
// stored by one build would read back differently in the other.

#include "platform/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

using engine::NumberText;

namespace {

template <typename Number, typename Bits> Number fromBits(Bits bits) {
    Number value;
    // Copying the bytes avoids the undefined behaviour of reading an integer through a
    // floating-point pointer. Bits must be as wide as Number, since sizeof(value) bytes are read
    // from it.
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// Integers, powers of two and ten, their neighbours, the limits, and values
// from random bit patterns (every exponent alike).
template <typename Number, typename Bits> std::vector<Number> manyValues() {
    std::vector<Number> values;
    for (int i = -1000; i <= 1000; ++i) {
        values.push_back(static_cast<Number>(i));
        // Eighths are exact in binary, while most tenths are not and have to be rounded back to a
        // short text.
        values.push_back(static_cast<Number>(i) / Number(8));
        values.push_back(static_cast<Number>(i) / Number(10));
    }
    // Starting 30 below min_exponent takes in subnormal values, and for float it goes on down to
    // zero. At max_exponent the power overflows, so infinity is in the list too.
    for (int e = std::numeric_limits<Number>::min_exponent - 30;
         e <= std::numeric_limits<Number>::max_exponent; ++e) {
        Number power = std::ldexp(Number(1), e);
        values.push_back(power);
        // The gap between neighbouring values changes at a power of two, so the shortest text is
        // easiest to get wrong just there.
        values.push_back(std::nextafter(power, Number(0)));
        values.push_back(std::nextafter(power, std::numeric_limits<Number>::infinity()));
    }
    for (int e = -40; e <= 40; ++e) {
        values.push_back(static_cast<Number>(std::pow(10.0, e)));
    }
    values.push_back(std::numeric_limits<Number>::max());
    values.push_back(std::numeric_limits<Number>::min());
    values.push_back(std::numeric_limits<Number>::denorm_min());
    values.push_back(std::numeric_limits<Number>::lowest());
    // The fixed seed gives the same values in every run, so a failure can be repeated.
    std::mt19937_64 random(20261223);
    for (int i = 0; i < 50000; ++i) {
        Number value = fromBits<Number>(static_cast<Bits>(random()));
        // A NaN has to be left out because it is unequal to itself and would always fail the
        // read-back check.
        if (std::isfinite(value)) {
            values.push_back(value);
        }
    }
    return values;
}

template <typename Number, typename Bits> void expectSameShortestTexts() {
    if (!NumberText::usesStandardLibrary()) {
        // The skip returns from this helper only, which is enough because its callers do nothing
        // after it.
        GTEST_SKIP() << "this standard library has no floating-point to_chars to compare with";
    }
    int mismatches = 0;
    for (Number value : manyValues<Number, Bits>()) {
        std::string standard = NumberText::shortest(value);
        std::string portable = NumberText::portableShortest(value);
        // The counter rises at every mismatch, but only the first ten are printed, so a broken
        // algorithm does not flood the log. The check after the loop reports the full number.
        if (standard != portable && ++mismatches <= 10) {
            ADD_FAILURE() << "value " << std::hexfloat << value << ": to_chars \"" << standard
                          << "\", portable \"" << portable << "\"";
        }
        Number back{};
        if (!NumberText::portableRead(portable, back) || back != value) {
            ADD_FAILURE() << "\"" << portable << "\" does not read back";
        }
    }
    EXPECT_EQ(mismatches, 0);
}

template <typename Number> void expectSameReading(const char* text, const char* type) {
    // Both start from the same value, and results are compared only when both calls accept the
    // text.
    Number standard = -1, portable = -1;
    bool standardRead = NumberText::read(text, standard);
    bool portableRead = NumberText::portableRead(text, portable);
    EXPECT_EQ(standardRead, portableRead) << type << " \"" << text << "\"";
    if (standardRead && portableRead && !std::isnan(standard)) {
        EXPECT_EQ(standard, portable) << type << " \"" << text << "\"";
        // Zero and minus zero compare equal, so the sign needs its own check. NaN results are
        // compared neither by value nor by sign.
        EXPECT_EQ(std::signbit(standard), std::signbit(portable)) << type << " \"" << text << "\"";
    }
}

} // namespace

TEST(NumberText, PortableShortestDoubleTextIsTheStandardOne) {
    expectSameShortestTexts<double, uint64_t>();
}

TEST(NumberText, PortableShortestFloatTextIsTheStandardOne) {
    expectSameShortestTexts<float, uint32_t>();
}

TEST(NumberText, ShortestTextsOfKnownValues) {
    struct Case {
        double value;
        const char* text;
    };
    // The shorter of the plain and the exponent form wins, and a tie goes to the plain one: 10000
    // and 1e+04 both take five characters, while 100000 takes six and becomes 1e+05. Likewise
    // 0.001 stays and 0.0001 becomes 1e-04. The literal ending in 993 is 2^53 + 1, which a double
    // cannot hold, so it is already 992 before it is written.
    const Case cases[] = {
        {50.0, "50"},
        {0.1, "0.1"},
        {-2.5, "-2.5"},
        {1e20, "1e+20"},
        {1e5, "1e+05"},
        {10000.0, "10000"},
        {1e-5, "1e-05"},
        {0.001, "0.001"},
        {0.0001, "1e-04"},
        {123456789.0, "123456789"},
        {9007199254740993.0, "9007199254740992"},
        {0.0, "0"},
        {-0.0, "-0"},
        {1.0 / 3.0, "0.3333333333333333"},
        {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberText::portableShortest(c.value), c.text) << c.text;
        // This test has no skip, so shortest must give these texts even where the standard library
        // has no to_chars.
        EXPECT_EQ(NumberText::shortest(c.value), c.text) << c.text;
    }
    // The float overload matters here: widened to double, 0.1f would need 0.10000000149011612.
    EXPECT_EQ(NumberText::portableShortest(0.1f), "0.1");
    EXPECT_EQ(NumberText::portableShortest(16777216.0f), "16777216");
    EXPECT_EQ(NumberText::portableShortest(std::nanf("")), "nan");
}

TEST(NumberText, PortableReadingIsTheStandardOne) {
    // No result is written down for these texts; the two readers only have to agree, on acceptance
    // as well as on value. The list covers trailing text, unfinished exponents, spellings of
    // infinity and NaN, and numbers outside the range.
    const char* texts[] = {
        "12",
        "-3.5",
        "1e3",
        "7 apples",
        ".5",
        "5.",
        "-.5e2",
        "1e",
        "1e+",
        "1e-2x",
        "1E5",
        "0x10",
        "-0",
        "00012.50",
        "inf",
        "-inf",
        "Infinity",
        "infinit",
        "nan",
        "-nan",
        "NaN(12)",
        "nan(",
        "nanx",
        "1e400",
        "-1e400",
        "1e-400",
        "4e-320",
        "2.5e-308",
        "e5",
        ".",
        "-",
        "",
        "abc",
        "1.5.5",
        "3e38",
        "4e38",
        "1e-45",
        "1e-46",
        "123456789012345678901234567890",
        "0.30000000000000004",
    };
    if (!NumberText::usesStandardLibrary()) {
        GTEST_SKIP() << "this standard library has no floating-point from_chars to compare with";
    }
    for (const char* text : texts) {
        // Each text is read as both types because their limits differ: 4e38 fits a double but is
        // above the largest float, and 1e-46 is below half the smallest one.
        expectSameReading<double>(text, "double");
        expectSameReading<float>(text, "float");
    }
}
