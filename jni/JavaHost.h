#pragma once
// The game inside a Java host: what the renderer entry points drive. The Java
// side's renderer reports its surface (start), asks for frames, and forwards
// touches, the back and menu keys, pause and resume; the host turns them into
// the engine's calls and runs the application object.
//
// Drawing is headless: an offscreen SDL surface with the software renderer
// (no display, no GPU) of the reported frame size. A later surface start (the
// Java side lost its GL context) makes a new surface, whose renderer uploads
// every texture again on first use, and posts "event_come_to_foreground".
// Sound goes to the recording audio engine (nothing is played).
//
// One per process, created on first use by instance(); shutdown() ends the
// application and frees the engine. All calls on the Java renderer's thread.

#include "core/Director.h"
#include "session/ApplicationSession.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class SdlDisplay;
} // namespace engine

namespace jnihost {

class JavaHost {
public:
    static constexpr const char* kForegroundNotification = "event_come_to_foreground";
    /// The Java side's key codes of the device keys the game knows.
    static constexpr int kKeyCodeBack = 4;
    static constexpr int kKeyCodeMenu = 82;
    /// The longest frame time handed on; a stall (debugger, slow device) is not a jump.
    static constexpr float kMaximumFrameSeconds = 0.25f;

    static JavaHost& instance();

    /// Where the assets and the data folder are; empty keeps the default rule.
    void setFolders(const std::string& assetRoot, const std::string& dataFolder);
    /// The renderer's surface exists (again) at width x height pixels.
    void surfaceStarted(int width, int height);
    /// Runs one frame of the time since the last one.
    void drawFrame();
    /// Touches at pixel positions (origin top left).
    void touches(engine::TouchPhase phase, const std::vector<int>& ids,
                 const std::vector<float>& xs, const std::vector<float>& ys);
    /// True when the key is one the game handles.
    bool keyDown(int keyCode);
    void pause();
    void resume();
    /// Ends the application and frees the engine; a later start begins anew.
    void shutdown();
    /// Runs a callback of the platform side (a purchase, a reward) now while
    /// the application runs, else right after it has started: before that the
    /// game has no data folder, and its player record would open elsewhere.
    void deliver(std::function<void()> callback);

    bool isRunning() const { return m_session.isRunning(); }

private:
    JavaHost() = default;
    void makeSurface(int width, int height);

    std::unique_ptr<engine::SdlDisplay> m_display;
    engine::ApplicationSession m_session;
    int64_t m_lastFrameMillis = -1;
    std::vector<std::function<void()>> m_waitingCallbacks; ///< in the order they came
};

} // namespace jnihost
