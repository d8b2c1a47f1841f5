/*
 * Translates one line of a script to a command and back, and tells which commands count as input
 * to the game. parse splits the line into words, picks a branch by the first word and checks the
 * number and range of the arguments there, so a command it accepts holds values within the limits.
 * toText writes the form that parse reads, which lets replays store inputs as script lines. A new
 * kind of command therefore needs a branch in parse, a case in toText and a decision in isInput.
 */
#include "ScriptCommand.h"

#include "BotPlayer.h"
#include "HostOptions.h"
#include "TextValues.h"

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <vector>

namespace desktop {

namespace {

// The refusal in parse spells this limit out as text, so the two have to change together.
constexpr int kMaxTouchId = 9;

/// The text after the first n words (and the space after them), kept as it is.
std::string restAfterWords(const std::string& text, int n) {
    // Each round skips blanks and then one word, leaving position at the blank behind it. For "set
    // title string a  b" and n = 3 the result is "a  b", with both inner spaces, which joining the
    // split words would lose. A text that ends within the first n words gives an empty string.
    size_t position = 0;
    for (int word = 0; word < n; ++word) {
        position = text.find_first_not_of(" \t", position);
        position = text.find_first_of(" \t", position);
        if (position == std::string::npos) {
            return "";
        }
    }
    position = text.find_first_not_of(" \t", position);
    if (position == std::string::npos) {
        return "";
    }
    std::string rest = text.substr(position);
    // Cuts trailing blanks and a carriage return. If nothing else is left, last is npos and last +
    // 1 wraps to 0, which gives an empty string.
    size_t last = rest.find_last_not_of(" \t\r");
    return rest.substr(0, last + 1);
}

} // namespace

// Fills command only for a line that holds one. Blank leaves both command and error as they were;
// after Error the command may be half filled and is not to be used. The line number goes into the
// messages and the command, and does not affect the parsing.
ScriptCommand::ParseResult ScriptCommand::parse(const std::string& text, int line,
                                                ScriptCommand& command, std::string& error) {
    if (text.find('\0') != std::string::npos) {
        // What follows a NUL would otherwise be dropped without a word.
        error = "line " + std::to_string(line) + ": holds a NUL byte";
        return ParseResult::Error;
    }
    std::istringstream stream(text);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    if (words.empty() || words[0][0] == '#') {
        return ParseResult::Blank;
    }
    // Reset first, so that no argument of an earlier line stays behind when the caller reuses the
    // object.
    command = ScriptCommand();
    command.line = line;
    const std::string& name = words[0];
    size_t arguments = words.size() - 1;
    // fail hands back the result to return, while expect only answers whether the argument count
    // fits and has already set the error when it does not.
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(line) + ": " + why;
        return ParseResult::Error;
    };
    auto expect = [&](size_t least, size_t most, const char* form) {
        if (arguments < least || arguments > most) {
            error = "line " + std::to_string(line) + ": expected \"" + form + "\"";
            return false;
        }
        return true;
    };

    if (name == "wait") {
        command.kind = Kind::Wait;
        if (!expect(1, 1, "wait SECONDS"))
            return ParseResult::Error;
        // Both ends are allowed. ReplayFile builds its highest frame from the same constant, so
        // raising it also lets replays run longer.
        if (!readNumberWithin(words[1], 0.0, kMaxWaitSeconds, command.seconds)) {
            return fail("bad number of seconds \"" + words[1] + "\" (0 to 86400)");
        }
    } else if (name == "frames") {
        command.kind = Kind::Frames;
        if (!expect(1, 1, "frames N"))
            return ParseResult::Error;
        if (!readWholeInt(words[1], 0, kMaxFrames, command.count)) {
            return fail("bad frame count \"" + words[1] + "\" (0 to 100000000)");
        }
    } else if (name == "down" || name == "move" || name == "up" || name == "tap") {
        command.kind = name == "down"   ? Kind::Down
                       : name == "move" ? Kind::Move
                       : name == "up"   ? Kind::Up
                                        : Kind::Tap;
        bool isTap = command.kind == Kind::Tap;
        // With "down 270 480 1" there are three arguments, the last being the touch id. A tap
        // takes exactly two, so the id check further down never applies to it.
        if (!expect(2, isTap ? 2 : 3, isTap ? "tap X Y" : "down|move|up X Y [ID]")) {
            return ParseResult::Error;
        }
        if (!readFiniteNumber(words[1], command.x) || !readFiniteNumber(words[2], command.y)) {
            return fail("bad coordinates \"" + words[1] + " " + words[2] + "\"");
        }
        if (arguments == 3 && !readWholeInt(words[3], 0, kMaxTouchId, command.touchId)) {
            return fail("bad touch id \"" + words[3] + "\" (0 to 9)");
        }
    } else if (name == "back" || name == "menu" || name == "background" || name == "foreground") {
        command.kind = name == "back"         ? Kind::Back
                       : name == "menu"       ? Kind::Menu
                       : name == "background" ? Kind::Background
                                              : Kind::Foreground;
        if (!expect(0, 0, name.c_str()))
            return ParseResult::Error;
    } else if (name == "screenshot" || name == "dump") {
        command.kind = name == "dump" ? Kind::Dump : Kind::Screenshot;
        if (!expect(1, 1, name == "dump" ? "dump FILE.json" : "screenshot FILE.png")) {
            return ParseResult::Error;
        }
        // The path is a single word, so it cannot contain spaces.
        command.path = words[1];
    } else if (name == "set") {
        command.kind = Kind::Set;
        // Only a string may leave out its value: "set title string" sets an empty text.
        if (arguments < 3 && !(arguments == 2 && words[2] == "string")) {
            return fail("expected \"set KEY TYPE VALUE\"");
        }
        command.key = words[1];
        command.type = words[2];
        // Taken from the original line instead of the split words, so that a string keeps its
        // inner spaces.
        command.value = restAfterWords(text, 3);
        // Other types take exactly one word, so "set lives int 5 6" is refused here.
        if (command.type != "string" && arguments != 3) {
            return fail("expected \"set KEY TYPE VALUE\"");
        }
        // Read only to find out whether the value fits its type; the command keeps the text, which
        // toText can write back unchanged.
        SettingValue ignored;
        if (!readSettingValue(command.type, command.value, ignored)) {
            return fail(settingRefusal(command.type, command.value));
        }
    } else if (name == "platform") {
        command.kind = Kind::Platform;
        if (!expect(2, 2, "platform NAME VALUE"))
            return ParseResult::Error;
        // Only the word count is checked here. The session decides whether it accepts the name and
        // value, through the result of setPlatformAnswer.
        command.key = words[1];
        command.value = words[2];
    } else if (name == "pay") {
        command.kind = Kind::Pay;
        if (!expect(1, 1, "pay PRODUCT_ID"))
            return ParseResult::Error;
        command.key = words[1];
    } else if (name == "reward") {
        command.kind = Kind::Reward;
        if (!expect(1, 1, "reward COINS"))
            return ParseResult::Error;
        // Negative amounts are accepted, down to the smallest 32-bit number.
        if (!readWholeInt(words[1], INT32_MIN, INT32_MAX, command.count)) {
            return fail("bad number of coins \"" + words[1] +
                        "\" (a whole number from -2147483648 to 2147483647)");
        }
    } else if (name == "bot") {
        command.kind = Kind::Bot;
        if (!expect(1, 1, "bot win|lose|revive|casual"))
            return ParseResult::Error;
        // The plan itself is thrown away; this lookup only makes a wrong name fail while the
        // script is read. The name is what the command carries.
        BotPlayer::Plan plan;
        if (!BotPlayer::planFromName(words[1], plan)) {
            return fail("unknown plan \"" + words[1] + "\" (win, lose or revive)");
        }
        command.key = words[1];
    } else if (name == "resize") {
        command.kind = Kind::Resize;
        if (!expect(1, 1, "resize WxH"))
            return ParseResult::Error;
        if (!parseFrameSize(words[1], command.frameWidth, command.frameHeight)) {
            return fail("bad frame size \"" + words[1] +
                        "\" (WxH, each side a whole number from 1 to 8192)");
        }
    } else {
        return fail("unknown command \"" + name + "\"");
    }
    return ParseResult::Command;
}

namespace {

/// Nine significant digits give back the same float when read with strtof.
std::string floatText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

// Always writes the id, even when the script line left it out, so the text does not depend on a
// default.
std::string touchText(const char* name, const ScriptCommand& command) {
    return std::string(name) + " " + floatText(command.x) + " " + floatText(command.y) + " " +
           std::to_string(command.touchId);
}

} // namespace

// The counterpart of parse, without a line end; the caller adds one. There is no default case, so
// a kind missing here comes out as an empty string.
std::string ScriptCommand::toText() const {
    switch (kind) {
    case Kind::Wait: {
        char text[48];
        // Seventeen significant digits give back any double exactly.
        std::snprintf(text, sizeof text, "wait %.17g", seconds);
        return text;
    }
    case Kind::Frames:
        return "frames " + std::to_string(count);
    case Kind::Down:
        return touchText("down", *this);
    case Kind::Move:
        return touchText("move", *this);
    case Kind::Up:
        return touchText("up", *this);
    case Kind::Tap:
        return "tap " + floatText(x) + " " + floatText(y);
    case Kind::Back:
        return "back";
    case Kind::Menu:
        return "menu";
    case Kind::Screenshot:
        return "screenshot " + path;
    case Kind::Dump:
        return "dump " + path;
    case Kind::Set:
        // An empty string leaves a trailing space, which parse reads as a value left out and so as
        // empty again.
        return "set " + key + " " + type + " " + value;
    case Kind::Platform:
        return "platform " + key + " " + value;
    case Kind::Pay:
        return "pay " + key;
    case Kind::Reward:
        return "reward " + std::to_string(count);
    case Kind::Background:
        return "background";
    case Kind::Foreground:
        return "foreground";
    case Kind::Bot:
        return "bot " + key;
    case Kind::Resize:
        return "resize " + std::to_string(frameWidth) + "x" + std::to_string(frameHeight);
    }
    return "";
}

// ReplayFile refuses entries for which this is false: their frame numbers stand in for waits, and
// a dump has its own drain entry. Kinds not listed count as input, so a new command that does not
// reach the game has to be added to the list.
bool ScriptCommand::isInput() const {
    switch (kind) {
    case Kind::Wait:
    case Kind::Frames:
    case Kind::Screenshot:
    case Kind::Dump:
    case Kind::Bot: // the bot's touches are the input
        return false;
    default:
        return true;
    }
}

} // namespace desktop
