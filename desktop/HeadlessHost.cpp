/*
 * Runs the application frame by frame on an offscreen surface, with input from a script, a bot or
 * a replay. The run sets up display, audio, clock and environment in that order, launches, plays
 * the inputs, writes the final dump and shuts down. The inputs call back into the host through its
 * session interface, either directly or through a recording wrapper. The count of frames run is
 * shared state: the wall clock, the dump and the replay all read it.
 */
#include "HeadlessHost.h"

#include "BotPlayer.h"
#include "DumpSections.h"
#include "Fingerprint.h"
#include "GameDumpSections.h"
#include "ReplayPlayer.h"
#include "ReplayRecorder.h"
#include "ScriptRunner.h"
#include "StopSignals.h"
#include "TextValues.h"

#include "MobClickCpp.h"

#include "core/Clock.h"
#include "core/Director.h"
#include "core/Log.h"
#include "platform/AudioEngine.h"
#include "platform/FileUtils.h"
#include "platform/RecordingAudioEngine.h"
#include "platform/SettingsStore.h"
#include "render/PngWriter.h"

#include <SDL.h>

#include <cmath>
#include <filesystem>

namespace desktop {

HeadlessHost::HeadlessHost(const HostOptions& options) : m_options(options) {}

HeadlessHost::~HeadlessHost() {
    m_environment.reset(); // the application and the caches first, then the surface
    m_display.reset();
    // The clock callback holds a pointer to this host, so it must be removed before the object is
    // gone. It stays in place during the teardown above, which may still ask for the time.
    engine::setClockSource(nullptr);
    umeng::MobClickCpp::setTimeSource(nullptr);
}

int64_t HeadlessHost::frameClockMillis() const {
    // In double: a float product of frames and frame time drifts by whole
    // milliseconds after a few hundred thousand frames.
    const double seconds = static_cast<double>(m_framesRun) * m_options.frameTime;
    // The total is rounded once, not frame by frame, so errors do not add up. At a frame time of
    // 1/60 s, one frame gives 17 ms after the start and three give 50, not 51.
    return kClockStartMillis + static_cast<int64_t>(std::llround(seconds * 1000.0));
}

// Has to run before the display and the environment are created, because both are built from the
// options it overwrites.
bool HeadlessHost::loadReplay(ReplayFile& replay) {
    std::vector<std::string> errors;
    if (!replay.readFile(m_options.replayPath, errors)) {
        for (const std::string& error : errors) {
            engine::log("replay %s: %s", m_options.replayPath.c_str(), error.c_str());
        }
        return false;
    }
    // The run is the recorded one: its frame, its step, its level and seed.
    m_options.frameWidth = replay.header.frameWidth;
    m_options.frameHeight = replay.header.frameHeight;
    m_options.frameTime = replay.header.frameTime;
    m_options.demo = replay.header.demo;
    m_options.level = replay.header.level;
    m_options.seeded = replay.header.seeded;
    m_options.seed = replay.header.seed;
    return true;
}

int HeadlessHost::run() {
    ScriptRunner script(m_options.frameTime);
    // A script that cannot be read ends the run here, before anything has been set up.
    if (!m_options.scriptPath.empty()) {
        std::vector<std::string> errors;
        if (!script.loadFile(m_options.scriptPath, errors)) {
            for (const std::string& error : errors) {
                engine::log("script: %s", error.c_str());
            }
            return 2;
        }
    }
    ReplayFile replay;
    if (!m_options.replayPath.empty() && !loadReplay(replay)) {
        return 2;
    }
    // Before the display: SDL leaves a handler that is already there alone.
    StopSignals signals;
    m_display = engine::SdlDisplay::create(engine::SdlDisplay::Mode::Offscreen, "bubble",
                                           m_options.frameWidth, m_options.frameHeight);
    if (!m_display) {
        return 2;
    }
    engine::AudioEngine::setInstance(std::make_unique<engine::RecordingAudioEngine>());
    // Time passes with the frames only, so the same script gives the same run.
    engine::setClockSource([this] { return frameClockMillis(); });
    umeng::MobClickCpp::setTimeSource(&engine::currentTimeMillis);
    m_environment = std::make_unique<HostEnvironment>(m_options);
    m_environment->platform().setKeepCalls(true);
    m_environment->platform().setQuitHandler(
        [] { engine::log("bubble: the platform asked to quit; a script ends on its own"); });
    // Frames run undrawn; a screenshot draws the scene as the last frame left
    // it (drawing changes nothing), so long scripts do not pay for every frame.
    addStandardSections(m_dump, {[this] { return m_framesRun; }, m_options.frameTime,
                                 &m_environment->platform(), &m_display->getRenderer()});
    // Tests the option after a replay has been loaded, so a replay's own demo flag decides whether
    // the game's sections are added.
    if (!m_options.demo) {
        addGameSections(m_dump);
    }
    if (!m_environment->launch()) {
        return 2;
    }
    if (m_options.replayPath.empty()) {
        runFrames(1); // a replay runs its own frames from the first
    }
    int code = runInputs(script, replay);
    // Written before the shutdown, while the scene it describes still exists. A failed write turns
    // code 0 into 1 but leaves another code as it is, so a diverged replay still ends with 3.
    if (!stopped() && !m_options.finalDumpPath.empty() &&
        !m_dump.writeFile(m_options.finalDumpPath)) {
        code = code == 0 ? 1 : code;
    }
    m_environment->shutdown();
    // A signal overrides the code of the inputs: a run ended by SIGINT returns 130 even if a
    // script command had failed before.
    if (int signalNumber = StopSignals::received()) {
        engine::log("bubble: stopped by signal %d after frame %lu", signalNumber, m_framesRun);
        return StopSignals::exitCodeFor(signalNumber);
    }
    return code;
}

int HeadlessHost::runInputs(const ScriptRunner& script, const ReplayFile& replay) {
    auto framesRun = [this] { return m_framesRun; };
    auto fingerprint = [this] { return fingerprintText(m_dump.buildState()); };
    const std::string assetRoot = engine::FileUtils::getInstance()->getAssetRoot();
    if (!m_options.replayPath.empty()) {
        ReplayPlayer player(replay, {framesRun, fingerprint, [this] { m_dump.build(); }});
        player.checkOrigin(gameVersion(), fingerprintFolder(assetRoot));
        ReplayPlayer::Outcome outcome = player.play(*this);
        // These extra frames run after a diverged replay too; only the exit code tells the two
        // outcomes apart.
        runFrames(m_options.frames);
        return outcome == ReplayPlayer::Outcome::Diverged ? kReplayDiverged : 0;
    }
    ReplayRecorder recorder;
    // Without a record path the recorder is never opened, and isOpen() below then selects the
    // plain session.
    if (!m_options.recordPath.empty() &&
        !recorder.open(m_options.recordPath, replayHeaderFor(m_options, assetRoot))) {
        return 2;
    }
    RecordingSession recording(*this, recorder, framesRun, fingerprint);
    // Script, bot and the closing frames must all go through this reference. Calling the host
    // directly would have the same effect on the game but leave the input out of the recording.
    ScriptSession& session = recorder.isOpen() ? static_cast<ScriptSession&>(recording) : *this;
    int failures = script.run(session);
    // The bot takes over where the script ended, so a script can first bring the game to the level
    // it should play.
    if (m_options.bot) {
        BotPlayer(session, seed()).play(BotPlayer::Plan::Win, BotPlayer::kMaxFrames);
    }
    session.runFrames(m_options.frames);
    // A stopped run's replay keeps what it recorded but gets no end: it was cut short.
    if (recorder.isOpen() && !stopped()) {
        recorder.finish(m_framesRun, fingerprint());
    }
    return failures == 0 ? 0 : 1;
}

bool HeadlessHost::stopped() const {
    return StopSignals::received() != 0;
}

// The stop is checked before each frame, so a frame that has begun is finished. The counter rises
// only after the main loop, so code in the very first frame still reads the clock's start time. A
// count of zero or less runs nothing.
void HeadlessHost::runFrames(int count) {
    engine::Director* director = engine::Director::getInstance();
    for (int i = 0; i < count && !stopped(); ++i) {
        m_environment->platform().update(m_options.frameTime);
        director->mainLoop(m_options.frameTime);
        ++m_framesRun;
    }
}

// Only queues the touch; no frame runs here, so a session has to run frames afterwards for the
// game to respond.
void HeadlessHost::touch(engine::TouchPhase phase, int id, const engine::Vec2& location) {
    engine::Director::getInstance()->queueTouch(phase, id, location);
}

void HeadlessHost::key(engine::Key key) {
    engine::Director::getInstance()->queueKey(key);
}

namespace {
void makeParentFolder(const std::string& path) {
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare file name has no parent path, and there is then no folder to create.
    if (!parent.empty()) {
        std::error_code ignored; // a failure shows when the file is opened
        std::filesystem::create_directories(parent, ignored);
    }
}
} // namespace

bool HeadlessHost::screenshot(const std::string& path) {
    engine::Director* director = engine::Director::getInstance();
    // The renderer is attached for this one draw and taken away again, which keeps the frames of
    // runFrames undrawn. The pixels are read afterwards from the display's renderer, not from the
    // director.
    director->setRenderer(&m_display->getRenderer());
    director->drawScene();
    director->setRenderer(nullptr);
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    if (!m_display->getRenderer().readPixels(width, height, pixels)) {
        return false;
    }
    makeParentFolder(path);
    return engine::PngWriter::writeFile(path, width, height, pixels);
}

bool HeadlessHost::dump(const std::string& path) {
    return m_dump.writeFile(path);
}

bool HeadlessHost::setSetting(const std::string& key, const std::string& type,
                              const std::string& value) {
    SettingValue setting;
    // A value that does not fit its type is logged and refused before the store is touched, so the
    // old setting stays.
    if (!readSettingValue(type, value, setting)) {
        engine::log("script: %s", settingRefusal(type, value).c_str());
        return false;
    }
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    struct Store {
        engine::SettingsStore* store;
        const std::string& key;
        void operator()(bool flag) const { store->setBoolForKey(key, flag); }
        void operator()(int number) const { store->setIntegerForKey(key, number); }
        void operator()(float number) const { store->setFloatForKey(key, number); }
        void operator()(double number) const { store->setDoubleForKey(key, number); }
        void operator()(const std::string& text) const { store->setStringForKey(key, text); }
    };
    // The type held by the variant picks the overload, and with it the store's setter: an int 1 is
    // stored as an integer and a bool true as a flag, never one as the other.
    std::visit(Store{store, key}, setting);
    return true;
}

bool HeadlessHost::setPlatformAnswer(const std::string& name, const std::string& value) {
    return m_environment->platform().setAnswer(name, value);
}

void HeadlessHost::pay(const std::string& productId) {
    m_environment->platform().pay(productId);
}

void HeadlessHost::reward(int coins) {
    m_environment->platform().reward(coins);
}

void HeadlessHost::background() {
    m_environment->enterBackground();
}

void HeadlessHost::foreground() {
    m_environment->enterForeground();
}

void HeadlessHost::resize(int width, int height) {
    // The offscreen window's surface, which screenshots read, takes the new size too.
    SDL_SetWindowSize(m_display->getWindow(), width, height);
    // Lets SDL work through the events of the size change before the environment is told of the
    // new frame size.
    SDL_PumpEvents();
    m_options.frameWidth = width;
    m_options.frameHeight = height;
    m_environment->changeFrameSize(width, height);
    engine::log("bubble: frame %dx%d", width, height);
}

} // namespace desktop
