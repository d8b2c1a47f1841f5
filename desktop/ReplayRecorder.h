#pragma once
// Writes a replay while a run goes: the header when it opens, then each
// input with the frame it arrived before, a state check every
// kCheckInterval frames and the end. Every line is flushed as it is written,
// so a run that is killed leaves a replay of everything up to that moment.
//
// RecordingSession is a script session that records each input it passes on
// to the real one (the headless host wraps itself in it); the window host
// calls the recorder directly. Both are owned by the host that records.

#include "ReplayFile.h"
#include "ScriptSession.h"

#include <cstdio>
#include <functional>
#include <string>

namespace desktop {

class ReplayRecorder {
public:
    static constexpr unsigned long kCheckInterval = 60;
    using StateFingerprint = std::function<std::string()>;

    ReplayRecorder() = default;
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    /// Creates the file and writes the header; false with a log line when it cannot.
    bool open(const std::string& path, const ReplayHeader& header);
    bool isOpen() const { return m_file != nullptr; }

    void input(unsigned long frame, const ScriptCommand& command);
    /// A dump handed over the events so far.
    void drain(unsigned long frame);
    /// Called after each frame: writes a check when one is due.
    void frameDone(unsigned long framesRun, const StateFingerprint& fingerprint);
    /// Writes the end and closes the file.
    void finish(unsigned long framesRun, const std::string& fingerprint);

private:
    void write(const ReplayEntry& entry);

    FILE* m_file = nullptr;
    std::string m_path;
};

class RecordingSession : public ScriptSession {
public:
    using FrameCount = std::function<unsigned long()>;

    /// Not owned: the session, the recorder and the functions outlive this.
    RecordingSession(ScriptSession& inner, ReplayRecorder& recorder, FrameCount framesRun,
                     ReplayRecorder::StateFingerprint fingerprint)
        : m_inner(inner), m_recorder(recorder), m_framesRun(std::move(framesRun)),
          m_fingerprint(std::move(fingerprint)) {}

    float frameTime() const override { return m_inner.frameTime(); }
    void runFrames(int count) override;
    void touch(engine::TouchPhase phase, int id, const engine::Vec2& location) override;
    void key(engine::Key key) override;
    bool screenshot(const std::string& path) override { return m_inner.screenshot(path); }
    bool dump(const std::string& path) override;
    bool setSetting(const std::string& key, const std::string& type,
                    const std::string& value) override;
    bool setPlatformAnswer(const std::string& name, const std::string& value) override;
    void pay(const std::string& productId) override;
    void reward(int coins) override;
    void background() override;
    void foreground() override;
    void resize(int width, int height) override;
    bool stopped() const override { return m_inner.stopped(); }
    long seed() const override { return m_inner.seed(); }
    std::string state(const std::vector<std::string>& sections) const override {
        return m_inner.state(sections);
    }

private:
    void record(const ScriptCommand& command) { m_recorder.input(m_framesRun(), command); }

    ScriptSession& m_inner;
    ReplayRecorder& m_recorder;
    FrameCount m_framesRun;
    ReplayRecorder::StateFingerprint m_fingerprint;
};

struct HostOptions;

/// The game's version (the project's), as replays carry it.
const char* gameVersion();
/// The header of a replay of a run with these options on the assets under
/// assetRoot.
ReplayHeader replayHeaderFor(const HostOptions& options, const std::string& assetRoot);

/// The script command a touch is, for recording.
ScriptCommand touchCommand(engine::TouchPhase phase, int id, const engine::Vec2& location);
/// The script command a key is.
ScriptCommand keyCommand(engine::Key key);

} // namespace desktop
