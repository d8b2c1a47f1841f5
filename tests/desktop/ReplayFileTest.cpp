// Reading replay files: a written header and entries read back the same,
// and every kind of bad file is refused with the line that is wrong.

#include "ReplayFile.h"
#include "ReplayRecorder.h"

#include <gtest/gtest.h>

namespace {

using desktop::ReplayEntry;
using desktop::ReplayFile;

// Builds replay text in memory and passes it to ReplayFile::parse, which fills a header and a list
// of entries or reports errors with line numbers. Header lines come first, followed by entries
// that start with a frame number. The first test goes from structures to text and back, the second
// compares two line endings, and the third walks through malformed texts. The functions that write
// text also serve to compare two parsed files.
TEST(ReplayFileTest, WhatIsWrittenReadsBackTheSame) {
    desktop::ReplayHeader header;
    header.gameVersion = "1.2.3";
    header.contentFingerprint = "0123456789abcdef";
    header.frameWidth = 1536;
    header.frameHeight = 2048;
    // 0.02 has no exact binary form, so the exact comparison after reading shows that the text
    // keeps enough digits to restore the same float.
    header.frameTime = 0.02f;
    header.level = 7;
    header.seeded = true;
    header.seed = -42;
    std::string text = ReplayFile::headerText(header);
    // One entry is reused for all three lines. Its kind is not set for the first, which is
    // therefore written as a command by default; later changes keep the fields that they do not
    // touch.
    ReplayEntry entry;
    entry.frame = 3;
    entry.command = desktop::touchCommand(engine::TouchPhase::Began, 2, engine::Vec2(0.1f, 99.9f));
    text += ReplayFile::entryText(entry);
    entry.frame = 60;
    entry.kind = ReplayEntry::Kind::Check;
    entry.fingerprint = "fedcba9876543210";
    text += ReplayFile::entryText(entry);
    // The end keeps frame 60 and the fingerprint of the check before it: two entries may share a
    // frame, as only going backwards is refused.
    entry.kind = ReplayEntry::Kind::End;
    text += ReplayFile::entryText(entry);

    ReplayFile file;
    std::vector<std::string> errors;
    ASSERT_TRUE(file.parse(text, errors)) << (errors.empty() ? "" : errors[0]);
    EXPECT_EQ(file.header.gameVersion, "1.2.3");
    EXPECT_EQ(file.header.frameWidth, 1536);
    EXPECT_EQ(file.header.frameHeight, 2048);
    EXPECT_EQ(file.header.frameTime, 0.02f);
    EXPECT_EQ(file.header.level, 7);
    EXPECT_TRUE(file.header.seeded);
    EXPECT_EQ(file.header.seed, -42);
    ASSERT_EQ(file.entries.size(), 3u);
    EXPECT_EQ(file.entries[0].command.touchId, 2);
    EXPECT_EQ(file.entries[0].command.x, 0.1f);
    EXPECT_EQ(file.entries[1].kind, ReplayEntry::Kind::Check);
    EXPECT_EQ(file.entries[2].kind, ReplayEntry::Kind::End);
    EXPECT_EQ(file.entries[2].fingerprint, "fedcba9876543210");
}

TEST(ReplayFileTest, CrLfLineEndsReadAsLineFeeds) {
    const std::string text = "bubble-replay 1\nversion 1\ncontent 0123456789abcdef\nlevel 2\n"
                             "3 tap 360 640\n5 check 0123456789abcdef\n9 end fedcba9876543210\n";
    std::string crlf;
    for (char c : text) {
        // Turns each line feed into a carriage return and line feed. A parser that left the
        // carriage return in place would see it at the end of the level number and the
        // fingerprints.
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    ReplayFile plain, windows;
    std::vector<std::string> errors;
    ASSERT_TRUE(plain.parse(text, errors));
    ASSERT_TRUE(windows.parse(crlf, errors)) << (errors.empty() ? "" : errors[0]);
    // Comparing the rewritten text covers the header fields that are written out, without listing
    // them one by one.
    EXPECT_EQ(ReplayFile::headerText(windows.header), ReplayFile::headerText(plain.header));
    ASSERT_EQ(windows.entries.size(), plain.entries.size());
    for (size_t i = 0; i < plain.entries.size(); ++i) {
        EXPECT_EQ(ReplayFile::entryText(windows.entries[i]),
                  ReplayFile::entryText(plain.entries[i]));
    }
}

TEST(ReplayFileTest, BadFilesAreRefusedNamingTheLine) {
    const std::string head = "bubble-replay 1\nversion 1\ncontent 0123456789abcdef\n";
    struct Case {
        std::string text;
        const char* error;
    };
    // The order of entries matters: frame 4 after frame 5 is refused at the second of the two. A
    // line that does not start with a number is taken for a header line, which is why "x back"
    // gets that error. The frame limit follows the header's dt: at 1 second a frame, 86400 seconds
    // allow 86400 frames, so 86401 is one too many.
    const Case cases[] = {
        {"", "empty"},
        {"a script, not a replay\n", "line 1: not a replay"},
        {"bubble-replay 2\n", "line 1: not a replay"},
        {head + "size 0x10\n", "line 4: bad size"},
        {head + "dt 0\n", "line 4: bad frame time"},
        {head + "speed 3\n", "line 4: unknown header line"},
        {head + "5 down 1 2\n4 up 1 2\n", "line 5: frame 4 comes after frame 5"},
        {head + "5 wait 2\n", "line 4: \"wait\" is not an input"},
        {head + "5 screenshot a.png\n", "line 4: \"screenshot\" is not an input"},
        {head + "5 check 12\n", "line 4: expected \"check FINGERPRINT\""},
        {head + "5 jump\n", "line 4: unknown command"},
        {head + "9 end 0123456789abcdef\n10 back\n", "line 5: an entry after the end"},
        {head + "x back\n", "line 4: unknown header line"},
        // No longer than one script wait may run: 86400 s at 60 frames a second.
        {head + "100000000 end 0123456789abcdef\n", "line 4: frame 100000000 is beyond 5184000"},
        {head + "dt 1\n86401 back\n", "line 5: frame 86401 is beyond 86400"},
    };
    for (const Case& c : cases) {
        ReplayFile file;
        std::vector<std::string> errors;
        EXPECT_FALSE(file.parse(c.text, errors)) << c.text;
        // Stops the test before errors[0] is read from an empty list.
        ASSERT_FALSE(errors.empty()) << c.text;
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << c.text << " -> " << errors[0];
    }
}

} // namespace
