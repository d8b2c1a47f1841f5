/*
 * Turns a live run into replay lines: open writes the header, later calls build one entry each and
 * hand it to write, and finish adds the end and closes the file. RecordingSession stands in front
 * of the real session, stamps each input with the number of frames run so far and passes it on.
 * The open file is the shared state: while there is none, entries are dropped silently, so callers
 * need not ask first.
 */
#include "ReplayRecorder.h"

#include "Fingerprint.h"
#include "HostOptions.h"

#include "core/Log.h"

#include <filesystem>

namespace desktop {

ReplayRecorder::~ReplayRecorder() {
    if (m_file) {
        // A run that did not finish still leaves its inputs, without an end.
        std::fclose(m_file);
    }
}

bool ReplayRecorder::open(const std::string& path, const ReplayHeader& header) {
    std::error_code ignored; // a failure shows when the file is opened
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) {
        std::filesystem::create_directories(parent, ignored);
    }
    // Binary mode keeps line ends as plain LF on Windows too. A file already at this path is
    // emptied.
    m_file = std::fopen(path.c_str(), "wb");
    if (!m_file) {
        engine::log("record: cannot write the replay \"%s\"", path.c_str());
        return false;
    }
    m_path = path;
    std::string text = ReplayFile::headerText(header);
    std::fwrite(text.data(), 1, text.size(), m_file);
    std::fflush(m_file);
    return true;
}

// The flush is checked as well, because fwrite may only have filled the buffer. After a failure
// m_file is cleared, so later entries are dropped and the replay ends early instead of going on
// with a gap.
void ReplayRecorder::write(const ReplayEntry& entry) {
    if (!m_file) {
        return;
    }
    std::string text = ReplayFile::entryText(entry);
    if (std::fwrite(text.data(), 1, text.size(), m_file) != text.size() ||
        std::fflush(m_file) != 0) {
        engine::log("record: could not write to \"%s\"; the replay stops here", m_path.c_str());
        std::fclose(m_file);
        m_file = nullptr;
    }
}

void ReplayRecorder::input(unsigned long frame, const ScriptCommand& command) {
    ReplayEntry entry;
    entry.frame = frame;
    entry.command = command;
    write(entry);
}

void ReplayRecorder::drain(unsigned long frame) {
    ReplayEntry entry;
    entry.kind = ReplayEntry::Kind::Drain;
    entry.frame = frame;
    write(entry);
}

void ReplayRecorder::frameDone(unsigned long framesRun, const StateFingerprint& fingerprint) {
    // Checks fall on frames 60, 120 and so on. The fingerprint comes as a function so that it is
    // worked out only when a check is due.
    if (!m_file || framesRun % kCheckInterval != 0) {
        return;
    }
    ReplayEntry entry;
    entry.kind = ReplayEntry::Kind::Check;
    entry.frame = framesRun;
    entry.fingerprint = fingerprint();
    write(entry);
}

void ReplayRecorder::finish(unsigned long framesRun, const std::string& fingerprint) {
    ReplayEntry entry;
    entry.kind = ReplayEntry::Kind::End;
    entry.frame = framesRun;
    entry.fingerprint = fingerprint;
    write(entry);
    // write may already have closed the file after a failure. Clearing m_file keeps the destructor
    // from closing it a second time.
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
}

const char* gameVersion() {
    return BUBBLE_VERSION;
}

ReplayHeader replayHeaderFor(const HostOptions& options, const std::string& assetRoot) {
    ReplayHeader header;
    header.gameVersion = gameVersion();
    header.contentFingerprint = fingerprintFolder(assetRoot);
    header.frameWidth = options.frameWidth;
    header.frameHeight = options.frameHeight;
    header.frameTime = options.frameTime;
    header.demo = options.demo;
    header.level = options.level;
    header.seeded = options.seeded;
    header.seed = options.seed;
    return header;
}

ScriptCommand touchCommand(engine::TouchPhase phase, int id, const engine::Vec2& location) {
    ScriptCommand command;
    using Kind = ScriptCommand::Kind;
    // Any phase other than Began and Moved is recorded as up.
    command.kind = phase == engine::TouchPhase::Began   ? Kind::Down
                   : phase == engine::TouchPhase::Moved ? Kind::Move
                                                        : Kind::Up;
    command.touchId = id;
    command.x = location.x;
    command.y = location.y;
    return command;
}

ScriptCommand keyCommand(engine::Key key) {
    ScriptCommand command;
    // Every key but Back is recorded as menu.
    command.kind = key == engine::Key::Back ? ScriptCommand::Kind::Back : ScriptCommand::Kind::Menu;
    return command;
}

// Steps one frame at a time so that frameDone sees each count. Running 100 frames from 0 in one go
// would end on 100, no multiple of 60, and the check at 60 would be lost.
void RecordingSession::runFrames(int count) {
    for (int i = 0; i < count; ++i) {
        m_inner.runFrames(1);
        m_recorder.frameDone(m_framesRun(), m_fingerprint);
    }
}

// Recorded before it is passed on, so the line is already in the file if handling the touch ends
// the process. After 30 frames it is written as frame 30 and applies before the next frame runs.
void RecordingSession::touch(engine::TouchPhase phase, int id, const engine::Vec2& location) {
    record(touchCommand(phase, id, location));
    m_inner.touch(phase, id, location);
}

void RecordingSession::key(engine::Key key) {
    record(keyCommand(key));
    m_inner.key(key);
}

bool RecordingSession::dump(const std::string& path) {
    bool written = m_inner.dump(path);
    // Written after the dump, and also when the dump reports failure.
    m_recorder.drain(m_framesRun());
    return written;
}

bool RecordingSession::setSetting(const std::string& key, const std::string& type,
                                  const std::string& value) {
    // Here the inner session goes first, because its answer decides whether there is an input to
    // record.
    if (!m_inner.setSetting(key, type, value)) {
        return false; // refused: it never reached the game
    }
    ScriptCommand command;
    command.kind = ScriptCommand::Kind::Set;
    command.key = key;
    command.type = type;
    command.value = value;
    record(command);
    return true;
}

bool RecordingSession::setPlatformAnswer(const std::string& name, const std::string& value) {
    if (!m_inner.setPlatformAnswer(name, value)) {
        return false;
    }
    ScriptCommand command;
    command.kind = ScriptCommand::Kind::Platform;
    command.key = name;
    command.value = value;
    record(command);
    return true;
}

void RecordingSession::pay(const std::string& productId) {
    ScriptCommand command;
    command.kind = ScriptCommand::Kind::Pay;
    // The id goes into key, the field that toText writes for "pay".
    command.key = productId;
    record(command);
    m_inner.pay(productId);
}

void RecordingSession::reward(int coins) {
    ScriptCommand command;
    command.kind = ScriptCommand::Kind::Reward;
    command.count = coins;
    record(command);
    m_inner.reward(coins);
}

void RecordingSession::background() {
    ScriptCommand command;
    command.kind = ScriptCommand::Kind::Background;
    record(command);
    m_inner.background();
}

void RecordingSession::resize(int width, int height) {
    ScriptCommand command;
    command.kind = ScriptCommand::Kind::Resize;
    command.frameWidth = width;
    command.frameHeight = height;
    record(command);
    m_inner.resize(width, height);
}

void RecordingSession::foreground() {
    ScriptCommand command;
    command.kind = ScriptCommand::Kind::Foreground;
    record(command);
    m_inner.foreground();
}

} // namespace desktop
