/*
 * Converts replays between text and data, in both directions. Parsing goes line by line through
 * two stages: name and value lines fill the header until a line starts with a frame number, and
 * from then on each line has to be an entry. The header's frame time limits the entries' frames,
 * so it has to be known before them. Inputs are left to ScriptCommand, while checks, drains and
 * the end are handled here. Problems are collected with their line numbers; only a wrong format
 * line stops the parsing at once.
 */
#include "ReplayFile.h"

#include "ScriptRunner.h"
#include "TextValues.h"

#include "platform/FileUtils.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <sstream>

namespace desktop {

namespace {

const char* const kMagic = "bubble-replay";

std::string lineError(int line, const std::string& why) {
    return "line " + std::to_string(line) + ": " + why;
}

// parse also uses the result to tell the two stages apart: "600" reads as a frame, "size" does
// not. Negative numbers are refused.
bool readFrame(const std::string& word, unsigned long& frame) {
    int value = 0;
    if (!readWholeInt(word, 0, std::numeric_limits<int>::max(), value)) {
        return false;
    }
    frame = static_cast<unsigned long>(value);
    return true;
}

/// The last frame a replay may reach: what one script wait may run at its frame time.
unsigned long lastFrameAllowed(float frameTime) {
    // At 1/60 second a wait of 86400 seconds comes to about 5,184,000 frames, below kMaxFrames;
    // with a very small frame time kMaxFrames is the limit instead. The smaller one is picked
    // before the cast narrows it.
    const long long byTime = ScriptRunner::framesFor(ScriptCommand::kMaxWaitSeconds, frameTime);
    return static_cast<unsigned long>(std::min<long long>(byTime, ScriptCommand::kMaxFrames));
}

// Capital hex digits are refused, as is any other length.
bool isFingerprint(const std::string& word) {
    return word.size() == 16 && word.find_first_not_of("0123456789abcdef") == std::string::npos;
}

/// One "NAME VALUE" line of the header; false when the value is bad.
bool readHeaderLine(const std::string& name, const std::string& value, ReplayHeader& header,
                    std::string& why) {
    if (name == "version") {
        header.gameVersion = value;
    } else if (name == "content") {
        if (!isFingerprint(value)) {
            why = "bad content fingerprint \"" + value + "\"";
            return false;
        }
        header.contentFingerprint = value;
    } else if (name == "size") {
        // For "540x960" the cross is at 3, so "540" and "960" are read apart.
        const size_t cross = value.find('x');
        if (cross == std::string::npos ||
            !readWholeInt(value.substr(0, cross), 1, 8192, header.frameWidth) ||
            !readWholeInt(value.substr(cross + 1), 1, 8192, header.frameHeight)) {
            why = "bad size \"" + value + "\" (WxH, each 1 to 8192)";
            return false;
        }
    } else if (name == "dt") {
        // The lower bound is the smallest normal positive float, which keeps out zero, as
        // lastFrameAllowed turns seconds into frames with this value.
        if (!readNumberWithin(value, std::numeric_limits<float>::min(), 1.0, header.frameTime)) {
            why = "bad frame time \"" + value + "\" (above 0, at most 1)";
            return false;
        }
    } else if (name == "app") {
        if (value != "game" && value != "demo") {
            why = "bad app \"" + value + "\" (game or demo)";
            return false;
        }
        header.demo = value == "demo";
    } else if (name == "level") {
        if (!readWholeInt(value, 0, std::numeric_limits<int>::max(), header.level)) {
            why = "bad level \"" + value + "\"";
            return false;
        }
    } else if (name == "seed") {
        int seed = 0;
        if (!readWholeInt(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                          seed)) {
            why = "bad seed \"" + value + "\"";
            return false;
        }
        // The flag keeps a given seed of 0 distinct from no seed line.
        header.seeded = true;
        header.seed = seed;
    } else {
        // Unknown names are errors, so a new header line needs a branch here as well as in
        // headerText.
        why = "unknown header line \"" + name + "\"";
        return false;
    }
    return true;
}

} // namespace

bool ReplayFile::readFile(const std::string& path, std::vector<std::string>& errors) {
    std::vector<uint8_t> bytes;
    if (!engine::FileUtils::readWholeFile(path, bytes)) {
        errors.push_back("cannot read the replay \"" + path + "\"");
        return false;
    }
    // Copied by length, so a NUL byte in the file survives and ScriptCommand::parse can refuse it
    // in a command.
    return parse(std::string(bytes.begin(), bytes.end()), errors);
}

// Starts from an empty header and list, and adds one message per bad line. The answer is whether
// errors is empty at the end, so pass in an empty vector: messages left from an earlier call would
// make a good replay fail.
bool ReplayFile::parse(const std::string& text, std::vector<std::string>& errors) {
    header = ReplayHeader();
    entries.clear();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    bool inHeader = true;
    bool ended = false;
    unsigned long lastFrame = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back(); // CR LF line ends read as scripts' do
        }
        std::istringstream words(line);
        std::string first, second;
        words >> first;
        if (first.empty() || first[0] == '#') {
            continue;
        }
        if (number == 1 || (inHeader && first == kMagic)) {
            words >> second;
            if (first != kMagic || second != std::to_string(kFormat)) {
                errors.push_back(lineError(number, std::string("not a replay (expected \"") +
                                                       kMagic + " " + std::to_string(kFormat) +
                                                       "\")"));
                return false;
            }
            continue;
        }
        unsigned long frame = 0;
        // The value is the rest of the line, inner spaces included.
        if (inHeader && !readFrame(first, frame)) {
            std::string value;
            std::getline(words >> std::ws, value);
            std::string why;
            if (!readHeaderLine(first, value, header, why)) {
                errors.push_back(lineError(number, why));
            }
            continue;
        }
        inHeader = false;
        if (!readFrame(first, frame)) {
            errors.push_back(lineError(number, "expected \"FRAME COMMAND\""));
            continue;
        }
        // Uses the frame time read so far, so the dt line has to precede the entries; without one
        // the default of 1/60 applies.
        if (frame > lastFrameAllowed(header.frameTime)) {
            errors.push_back(
                lineError(number, "frame " + first + " is beyond " +
                                      std::to_string(lastFrameAllowed(header.frameTime)) +
                                      ", the longest wait at this frame time"));
            continue;
        }
        // Equal frames pass, as several inputs may arrive before the same frame. A refused frame
        // leaves lastFrame alone: after 120, a 60 is reported and so is a 90 behind it.
        if (frame < lastFrame) {
            errors.push_back(lineError(number, "frame " + first + " comes after frame " +
                                                   std::to_string(lastFrame)));
            continue;
        }
        if (ended) {
            errors.push_back(lineError(number, "an entry after the end"));
            continue;
        }
        // Set before the command is looked at, so a line with a bad command still counts for the
        // order of later lines.
        lastFrame = frame;
        std::string rest;
        std::getline(words >> std::ws, rest);
        std::istringstream restWords(rest);
        std::string name, fingerprint, extra;
        // The third word is read only to refuse it after a fingerprint. A "drain" with anything
        // behind it goes on to ScriptCommand::parse, which has no such command and reports it.
        restWords >> name >> fingerprint >> extra;
        ReplayEntry entry;
        entry.frame = frame;
        if (name == "check" || name == "end") {
            if (!isFingerprint(fingerprint) || !extra.empty()) {
                errors.push_back(lineError(number, "expected \"" + name + " FINGERPRINT\""));
                continue;
            }
            entry.kind = name == "check" ? ReplayEntry::Kind::Check : ReplayEntry::Kind::End;
            entry.fingerprint = fingerprint;
            ended = entry.kind == ReplayEntry::Kind::End;
        } else if (name == "drain" && fingerprint.empty()) {
            entry.kind = ReplayEntry::Kind::Drain;
        } else {
            std::string error;
            // The kind stays Input, its default. A line with a frame and nothing else comes back
            // as Blank without a message, so the text is supplied here.
            if (ScriptCommand::parse(rest, number, entry.command, error) !=
                ScriptCommand::ParseResult::Command) {
                errors.push_back(error.empty() ? lineError(number, "expected a command") : error);
                continue;
            }
            if (!entry.command.isInput()) {
                errors.push_back(lineError(number, "\"" + name + "\" is not an input"));
                continue;
            }
        }
        entries.push_back(entry);
    }
    if (number == 0) {
        errors.push_back("the replay is empty");
    }
    // A replay without an end entry is accepted, since a run that was killed leaves one like that.
    return errors.empty();
}

std::string ReplayFile::headerText(const ReplayHeader& header) {
    char dt[32];
    // Nine significant digits bring back the same float: 1/60 is written as 0.0166666675.
    std::snprintf(dt, sizeof dt, "%.9g", static_cast<double>(header.frameTime));
    std::string text = std::string(kMagic) + " " + std::to_string(kFormat) + "\n";
    text += "version " + header.gameVersion + "\n";
    text += "content " + header.contentFingerprint + "\n";
    text += "size " + std::to_string(header.frameWidth) + "x" + std::to_string(header.frameHeight) +
            "\n";
    text += std::string("dt ") + dt + "\n";
    text += std::string("app ") + (header.demo ? "demo" : "game") + "\n";
    // Level and seed are left out when unset, and parse then keeps the defaults.
    if (header.level > 0) {
        text += "level " + std::to_string(header.level) + "\n";
    }
    if (header.seeded) {
        text += "seed " + std::to_string(header.seed) + "\n";
    }
    return text;
}

// An input is the command's own text behind its frame, such as "12 back", so toText has to write
// what ScriptCommand::parse reads.
std::string ReplayFile::entryText(const ReplayEntry& entry) {
    std::string text = std::to_string(entry.frame) + " ";
    switch (entry.kind) {
    case ReplayEntry::Kind::Input:
        return text + entry.command.toText() + "\n";
    case ReplayEntry::Kind::Check:
        return text + "check " + entry.fingerprint + "\n";
    case ReplayEntry::Kind::Drain:
        return text + "drain\n";
    case ReplayEntry::Kind::End:
        return text + "end " + entry.fingerprint + "\n";
    }
    return text + "\n";
}

} // namespace desktop
