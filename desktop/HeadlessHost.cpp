#include "HeadlessHost.h"

#include "DumpSections.h"
#include "GameDumpSections.h"
#include "ScriptRunner.h"
#include "StopSignals.h"
#include "TextValues.h"

#include "MobClickCpp.h"

#include "core/Clock.h"
#include "core/Director.h"
#include "core/Log.h"
#include "platform/AudioEngine.h"
#include "platform/RecordingAudioEngine.h"
#include "platform/SettingsStore.h"
#include "render/PngWriter.h"

#include <cmath>
#include <filesystem>

namespace desktop {

HeadlessHost::HeadlessHost(const HostOptions& options) : m_options(options) {}

HeadlessHost::~HeadlessHost() {
    m_environment.reset(); // the application and the caches first, then the surface
    m_display.reset();
    engine::setClockSource(nullptr);
    umeng::MobClickCpp::setTimeSource(nullptr);
}

int64_t HeadlessHost::frameClockMillis() const {
    // In double: a float product of frames and frame time drifts by whole
    // milliseconds after a few hundred thousand frames.
    const double seconds = static_cast<double>(m_framesRun) * m_options.frameTime;
    return kClockStartMillis + static_cast<int64_t>(std::llround(seconds * 1000.0));
}

int HeadlessHost::run() {
    ScriptRunner script(m_options.frameTime);
    if (!m_options.scriptPath.empty()) {
        std::vector<std::string> errors;
        if (!script.loadFile(m_options.scriptPath, errors)) {
            for (const std::string& error : errors) {
                engine::log("script: %s", error.c_str());
            }
            return 2;
        }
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
    engine::Director::getInstance()->setRenderer(&m_display->getRenderer());
    addStandardSections(
        m_dump, {[this] { return m_framesRun; }, m_options.frameTime, &m_environment->platform()});
    if (!m_options.demo) {
        addGameSections(m_dump);
    }
    if (!m_environment->launch()) {
        return 2;
    }
    runFrames(1);
    int failures = script.run(*this);
    runFrames(m_options.frames);
    m_environment->shutdown();
    if (int signalNumber = StopSignals::received()) {
        engine::log("bubble: stopped by signal %d after frame %lu", signalNumber, m_framesRun);
        return StopSignals::exitCodeFor(signalNumber);
    }
    return failures == 0 ? 0 : 1;
}

bool HeadlessHost::stopped() const {
    return StopSignals::received() != 0;
}

void HeadlessHost::runFrames(int count) {
    engine::Director* director = engine::Director::getInstance();
    for (int i = 0; i < count && !stopped(); ++i) {
        m_environment->platform().update(m_options.frameTime);
        director->mainLoop(m_options.frameTime);
        ++m_framesRun;
    }
}

void HeadlessHost::touch(engine::TouchPhase phase, int id, const engine::Vec2& location) {
    engine::Director::getInstance()->queueTouch(phase, id, location);
}

void HeadlessHost::key(engine::Key key) {
    engine::Director::getInstance()->queueKey(key);
}

namespace {
void makeParentFolder(const std::string& path) {
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) {
        std::error_code ignored; // a failure shows when the file is opened
        std::filesystem::create_directories(parent, ignored);
    }
}
} // namespace

bool HeadlessHost::screenshot(const std::string& path) {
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

} // namespace desktop
