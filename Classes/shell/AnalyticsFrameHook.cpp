/*
 * Keeps one repeating timer on a given scheduler that passes each frame's time to the analytics
 * main loop; installing uninstalls first, so a repeated call moves the timer instead of adding
 * another.
 */
#include "shell/AnalyticsFrameHook.h"

#include "MobClickCpp.h"

#include "core/Director.h"
#include "core/Scheduler.h"

AnalyticsFrameHook* AnalyticsFrameHook::create() {
    return engine::autoreleaseCreated(new AnalyticsFrameHook());
}

AnalyticsFrameHook::~AnalyticsFrameHook() {
    uninstall();
}

void AnalyticsFrameHook::install(engine::Scheduler* scheduler) {
    uninstall();
    m_scheduler = scheduler;
    m_scheduler->schedule(
        this, kTimerKey, [](float dt) { umeng::MobClickCpp::mainloop(dt); }, 0.0f,
        engine::Scheduler::kRepeatForever, 0.0f, false);
}

void AnalyticsFrameHook::uninstall() {
    if (!m_scheduler) {
        return;
    }
    // The director (and its scheduler) may already be gone at shutdown.
    if (engine::Director::hasInstance() &&
        engine::Director::getInstance()->getScheduler() == m_scheduler) {
        m_scheduler->unschedule(this, kTimerKey);
    }
    // Cleared on both paths, so a later call, such as the destructor's, returns at once.
    m_scheduler = nullptr;
}
