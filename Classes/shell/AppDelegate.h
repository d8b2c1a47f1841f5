#pragma once
// The application object: its launch starts the analytics library, makes the
// first platform calls, picks the screen policy and the play-column layout,
// writes the first-run sound settings and runs the first scene; it pauses and
// resumes the frame loop and the music around the background; its destruction
// deletes the program's single instances in a fixed order.
//
// A host creates one per process, runs it once the frame size is known and
// deletes it at the end (after the director, or before: both work).

#include "platform/Application.h"

namespace engine {
class Scene;
}
class AnalyticsFrameHook;

class AppDelegate : public engine::Application {
public:
    static constexpr const char* kAnalyticsChannel = "google";
    static constexpr double kFrameInterval = 1.0 / 60.0;

    AppDelegate() = default;
    ~AppDelegate() override;
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    /// Chooses the screen policy for the new frame size.
    void applicationDidChangeFrameSize() override;

private:
    /// The sound volumes of a first run; a later run writes nothing.
    static void writeFirstRunDefaults();
    static engine::Scene* createFirstScene();
    /// Every single instance of the game, in the order that keeps each one's users alive.
    static void deleteSingletons();

    AnalyticsFrameHook* m_analyticsHook = nullptr; ///< retained while the application lives
};
