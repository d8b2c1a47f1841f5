/*
 * Turns script text into a list of commands and plays that list against a session. Loading parses
 * every line and gathers a message for each bad one; running walks the list and hands each command
 * to execute, which maps it to calls on the session. The runner itself holds just the frame time
 * and the parsed list. Check the result of loading before running, because the good lines stay in
 * the list even when others were refused.
 */
#include "ScriptRunner.h"

#include "BotPlayer.h"
#include "ScriptSession.h"

#include "core/Log.h"
#include "platform/FileUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

namespace desktop {

// The list is emptied first but errors is not, so messages already in the caller's vector make
// this answer false too.
bool ScriptRunner::load(const std::string& text, std::vector<std::string>& errors) {
    m_commands.clear();
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        ScriptCommand command;
        std::string error;
        switch (ScriptCommand::parse(line, number, command, error)) {
        case ScriptCommand::ParseResult::Command:
            // The limit depends on the frame time: 86400 s is about 5.2 million frames at 1/60 s
            // and passes, but about 173 million at 0.0005 s and is refused.
            if (command.kind == ScriptCommand::Kind::Wait &&
                framesFor(command.seconds, m_frameTime) > ScriptCommand::kMaxFrames) {
                std::ostringstream why;
                why << "line " << number << ": wait " << command.seconds << " is "
                    << framesFor(command.seconds, m_frameTime) << " frames of " << m_frameTime
                    << " s; at most " << ScriptCommand::kMaxFrames;
                errors.push_back(why.str());
                // Leaves the switch, not the loop, so the lines after a bad one are still checked.
                break;
            }
            m_commands.push_back(command);
            break;
        case ScriptCommand::ParseResult::Error:
            errors.push_back(error);
            break;
        case ScriptCommand::ParseResult::Blank:
            break;
        }
    }
    return errors.empty();
}

bool ScriptRunner::loadFile(const std::string& path, std::vector<std::string>& errors) {
    std::vector<uint8_t> bytes;
    // When the read fails, load is not reached and commands from an earlier load stay in place.
    if (!engine::FileUtils::readWholeFile(path, bytes)) {
        errors.push_back("cannot read the script \"" + path + "\"");
        return false;
    }
    return load(std::string(bytes.begin(), bytes.end()), errors);
}

long long ScriptRunner::framesFor(double seconds, float frameTime) {
    // Written as negated comparisons so that NaN also gives 0 frames.
    if (!(seconds > 0.0) || !(frameTime > 0.0f)) {
        return 0;
    }
    const double frames = seconds / frameTime;
    // The largest long long rounds up to 2^63 as a double, so anything not below it, infinity
    // included, must not reach llround.
    if (!(frames < static_cast<double>(std::numeric_limits<long long>::max()))) {
        return std::numeric_limits<long long>::max();
    }
    // Rounding matters: 1 s over 1.0f / 60.0f comes out just under 60, and truncating would lose a
    // frame.
    return std::llround(frames);
}

int ScriptRunner::run(ScriptSession& session) const {
    int failures = 0;
    for (const ScriptCommand& command : m_commands) {
        // Checked between commands, so commands skipped after a stop do not count as failures.
        if (session.stopped()) {
            break;
        }
        if (!execute(command, session)) {
            engine::log("script: line %d failed", command.line);
            ++failures;
        }
    }
    return failures;
}

bool ScriptRunner::execute(const ScriptCommand& command, ScriptSession& session) {
    using Kind = ScriptCommand::Kind;
    using engine::TouchPhase;
    engine::Vec2 at(command.x, command.y);
    switch (command.kind) {
    // The cap also keeps the count within int, should the session's frame time be smaller than the
    // one used for loading.
    case Kind::Wait:
        // Loading refused longer waits at the run's frame time.
        session.runFrames(static_cast<int>(std::min<long long>(
            framesFor(command.seconds, session.frameTime()), ScriptCommand::kMaxFrames)));
        return true;
    case Kind::Frames:
        session.runFrames(command.count);
        return true;
    case Kind::Down:
        session.touch(TouchPhase::Began, command.touchId, at);
        return true;
    case Kind::Move:
        session.touch(TouchPhase::Moved, command.touchId, at);
        return true;
    case Kind::Up:
        session.touch(TouchPhase::Ended, command.touchId, at);
        return true;
    // Both phases are sent before another frame runs, with finger 0 whatever touchId holds.
    case Kind::Tap:
        session.touch(TouchPhase::Began, 0, at);
        session.touch(TouchPhase::Ended, 0, at);
        return true;
    case Kind::Back:
        session.key(engine::Key::Back);
        return true;
    case Kind::Menu:
        session.key(engine::Key::Menu);
        return true;
    case Kind::Screenshot:
        return session.screenshot(command.path);
    case Kind::Dump:
        return session.dump(command.path);
    case Kind::Set:
        return session.setSetting(command.key, command.type, command.value);
    case Kind::Platform:
        return session.setPlatformAnswer(command.key, command.value);
    case Kind::Pay:
        session.pay(command.key);
        return true;
    case Kind::Reward:
        session.reward(command.count);
        return true;
    case Kind::Background:
        session.background();
        return true;
    case Kind::Foreground:
        session.foreground();
        return true;
    case Kind::Resize:
        session.resize(command.frameWidth, command.frameHeight);
        return true;
    case Kind::Bot: {
        BotPlayer::Plan plan = BotPlayer::Plan::Win;
        BotPlayer::planFromName(command.key, plan); // checked when the script was read
        // Counts as failed when play returns without finished set.
        return BotPlayer(session, session.seed()).play(plan, BotPlayer::kMaxFrames).finished;
    }
    }
    return false;
}

} // namespace desktop
