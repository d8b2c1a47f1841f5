#pragma once
// Floating-point numbers as text, the way the settings store writes and reads
// them: the shortest text that reads back as the same value ("50", "0.1",
// "1e+20", "inf") and the reading of the number at the start of a text. They
// are std::to_chars and std::from_chars where the standard library has them
// for floating point; the portable forms (printf and strtod underneath) give
// the same texts and values where it has not (emscripten's libc++), so a
// store written by one build reads alike in the other.

#include <string>
#include <string_view>

namespace engine {

class NumberText {
public:
    /// The shortest text that reads back as exactly this value.
    static std::string shortest(float value);
    static std::string shortest(double value);

    /// Reads the number the text starts with ("-3.5", "1e3", "7 apples",
    /// "inf", "nan"); false when it starts with none or the number is out of
    /// the type's range. No leading space, '+' or hexadecimal form is read.
    static bool read(std::string_view text, float& out);
    static bool read(std::string_view text, double& out);

    /// The portable forms, used when the standard library lacks the others;
    /// public so that a test compares the two on a build that has both.
    static std::string portableShortest(float value);
    static std::string portableShortest(double value);
    static bool portableRead(std::string_view text, float& out);
    static bool portableRead(std::string_view text, double& out);

    /// Whether shortest() and read() are the standard library's own.
    static bool usesStandardLibrary();
};

} // namespace engine
