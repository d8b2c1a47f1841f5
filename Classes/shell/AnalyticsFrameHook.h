#pragma once
// Hands every frame's time to the analytics library (MobClickCpp::mainloop),
// as a timer of the director's scheduler that runs every frame and is never
// paused. The application object creates it, retains it for its lifetime and
// releases it at the end; the hook unschedules itself when it dies.

#include "core/Ref.h"

namespace engine {
class Scheduler;
}

class AnalyticsFrameHook : public engine::Ref {
public:
    static constexpr const char* kTimerKey = "analytics_mainloop";

    /// An autoreleased hook, not yet scheduled.
    static AnalyticsFrameHook* create();
    ~AnalyticsFrameHook() override;

    /// Schedules the hook on the scheduler (the director's, which outlives it or not).
    void install(engine::Scheduler* scheduler);
    /// Removes the timer when its scheduler still exists.
    void uninstall();

private:
    AnalyticsFrameHook() = default;

    engine::Scheduler* m_scheduler = nullptr; ///< not owned; null while not installed
};
