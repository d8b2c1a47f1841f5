/*
 * Converts between raw bytes and Base64 text. Encoding packs three bytes into a 24-bit group and
 * cuts it into four characters; decoding gathers 6 bits a character and releases a byte whenever 8
 * are waiting.
 */
#include "progress/Base64Codec.h"

#include <cstdint>

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

/// The 6-bit value of an alphabet character, or -1.
int sextet(char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    return -1;
}

} // namespace

std::string Base64Codec::encryptStr(const unsigned char* bytes, size_t length) {
    std::string text;
    // Rounds up to whole groups of four characters: 4 bytes need (4 + 2) / 3 * 4 = 8.
    text.reserve((length + 2) / 3 * 4);
    for (size_t i = 0; i < length; i += 3) {
        const size_t left = length - i;
        uint32_t group = static_cast<uint32_t>(bytes[i]) << 16;
        if (left > 1) {
            group |= static_cast<uint32_t>(bytes[i + 1]) << 8;
        }
        if (left > 2) {
            group |= bytes[i + 2];
        }
        // The single byte 0x41 makes the group 0x410000, whose top two sextets are both 16, so the
        // text is "QQ==".
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += left > 1 ? kAlphabet[(group >> 6) & 63] : '=';
        text += left > 2 ? kAlphabet[group & 63] : '=';
    }
    return text;
}

std::string Base64Codec::encryptStr(const std::string& bytes) {
    return encryptStr(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::string Base64Codec::parseStr(const std::string& text) {
    std::string bytes;
    uint32_t bits = 0;
    int bitCount = 0;
    for (char c : text) {
        const int value = sextet(c);
        if (value < 0) {
            break; // "=" and every character outside the alphabet end the text
        }
        // Bits already written out shift off the top of the unsigned word; bitCount says how many
        // low bits are still pending, at most 12 here.
        bits = (bits << 6) | static_cast<uint32_t>(value);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            bytes += static_cast<char>((bits >> bitCount) & 0xFF);
        }
    }
    return bytes;
}
