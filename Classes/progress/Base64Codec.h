#pragma once
// Base64 text of the player record's numbers: the standard alphabet with "="
// padding. Decoding is lenient, as the stored record needs it to be: it stops
// at the first "=" or at the first character outside the alphabet and keeps
// the whole bytes of an incomplete last group, so damaged text yields its
// valid prefix and never fails.

#include <cstddef>
#include <string>

class Base64Codec {
public:
    /// The Base64 text of length bytes.
    static std::string encryptStr(const unsigned char* bytes, size_t length);
    static std::string encryptStr(const std::string& bytes);
    /// The bytes that the valid prefix of text encodes.
    static std::string parseStr(const std::string& text);
};
