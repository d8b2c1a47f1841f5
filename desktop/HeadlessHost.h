#pragma once
// `bubble --headless`: the application on an offscreen surface (SDL's
// offscreen video driver, software renderer: no display, no GPU), a fixed
// frame time, the recording audio engine instead of a device, driven by a
// script. The wall clock (the engine's and the analytics library's) follows
// the frames from a fixed start, so the same script gives the same output.
// After launch one frame runs so the first scene is on stage; then the
// script (or a replay); then --frames more frames; then the application goes
// to the background and ends. With --record every input of the run is
// written to a replay as it goes; --replay plays one back instead of a
// script. SIGINT and SIGTERM stop the run at the next frame boundary: nothing
// more of the script or replay runs, the application ends as above and the
// exit code is 130 or 143 (StopSignals). The host owns the surface and the
// environment.

#include "HostEnvironment.h"
#include "ReplayFile.h"
#include "ScriptRunner.h"
#include "ScriptSession.h"
#include "StateDump.h"

#include "backend/SdlDisplay.h"

#include <cstdint>
#include <memory>

namespace desktop {

class HeadlessHost : public ScriptSession {
public:
    explicit HeadlessHost(const HostOptions& options);
    ~HeadlessHost() override;

    /// Runs everything; the process exit code: 0 when all went well, 1 when
    /// a command failed, 2 when the script or the set-up is unusable, 130 or
    /// 143 when SIGINT or SIGTERM stopped it.
    int run();

    float frameTime() const override { return m_options.frameTime; }
    void runFrames(int count) override;
    void touch(engine::TouchPhase phase, int id, const engine::Vec2& location) override;
    void key(engine::Key key) override;
    bool screenshot(const std::string& path) override;
    bool dump(const std::string& path) override;
    bool setSetting(const std::string& key, const std::string& type,
                    const std::string& value) override;
    bool setPlatformAnswer(const std::string& name, const std::string& value) override;
    void pay(const std::string& productId) override;
    void reward(int coins) override;
    void background() override;
    void foreground() override;
    void resize(int width, int height) override;
    bool stopped() const override;
    long seed() const override { return m_options.seeded ? m_options.seed : 0; }
    std::string state(const std::vector<std::string>& sections) const override {
        return m_dump.buildState(sections);
    }

    StateDump& stateDump() { return m_dump; }

    /// The exit code of a replay whose state left the recording's.
    static constexpr int kReplayDiverged = 3;

    /// The wall clock at frame 0: 2026-01-01 00:00 UTC.
    static constexpr int64_t kClockStartMillis = 1767225600000LL;

private:
    int64_t frameClockMillis() const;
    /// Reads the replay and takes its size, frame time, level and seed; false
    /// (logged) when it cannot be read.
    bool loadReplay(ReplayFile& replay);
    /// Runs the script or the replay, recording when asked; the exit code.
    int runInputs(const ScriptRunner& script, const ReplayFile& replay);

    HostOptions m_options;
    std::unique_ptr<engine::SdlDisplay> m_display; ///< outlives the environment's teardown
    std::unique_ptr<HostEnvironment> m_environment;
    StateDump m_dump;
    unsigned long m_framesRun = 0;
};

} // namespace desktop
