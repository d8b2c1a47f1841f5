#include "progress/Base64Codec.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Vector {
    const char* bytes;
    const char* text;
};

// The test vectors of RFC 4648, section 10, and the decimal texts the record stores.
const Vector kVectors[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
    {"0", "MA=="},
    {"1", "MQ=="},
    {"-1", "LTE="},
    {"900", "OTAw"},
    {"2147483647", "MjE0NzQ4MzY0Nw=="},
};

TEST(Base64Codec, EncodesAndDecodesTheStandardVectors) {
    for (const Vector& vector : kVectors) {
        EXPECT_EQ(Base64Codec::encryptStr(vector.bytes), vector.text) << vector.bytes;
        EXPECT_EQ(Base64Codec::parseStr(vector.text), vector.bytes) << vector.text;
    }
}

TEST(Base64Codec, UsesTheWholeAlphabetForArbitraryBytes) {
    const unsigned char bytes[] = {0xfb, 0xff, 0xbf, 0x00, 0x10, 0x83};
    const std::string text = Base64Codec::encryptStr(bytes, sizeof bytes);
    EXPECT_EQ(text, "+/+/ABCD");
    EXPECT_EQ(Base64Codec::parseStr(text), std::string(reinterpret_cast<const char*>(bytes), 6));
}

TEST(Base64Codec, DecodingKeepsTheValidPrefix) {
    const Vector cases[] = {
        {"", "0"},                             // one character is less than a byte
        {"1", "MQ"},                           // an unpadded last group keeps its whole byte
        {"12", "MTI"},      {"1", "MQ==MTI="}, // the first "=" ends the text
        {"12", "MTI*MzQ="},                    // so does a character outside the alphabet
        {"", " MQ=="},      {"12", "MTI\nMzQ="},
    };
    for (const Vector& decoded : cases) {
        EXPECT_EQ(Base64Codec::parseStr(decoded.text), decoded.bytes) << decoded.text;
    }
}

} // namespace
