#pragma once
// The scheduler: per-frame updates (by priority, lower first) and timers
// (interval, repeat count, first delay; interval 0 runs every frame).
// Targets are plain pointers and are not retained: a node unschedules itself
// when it is cleaned up or destroyed. Timers may add and remove timers (their
// own included) and destroy targets while they run: removal only marks, and
// marked entries are dropped after the walk.
// Owned by the Director.

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

using SchedulerFunc = std::function<void(float dt)>;

class Scheduler {
public:
    /// Repeat count of a timer that runs until unscheduled.
    static constexpr unsigned int kRepeatForever = UINT_MAX - 1;

    Scheduler();
    ~Scheduler();

    /// Schedules a timer of target. It runs after delay, then every interval,
    /// repeat + 1 times in all; a negative interval or delay counts as 0. An
    /// existing key is scheduled again: the call-back, interval, repeat count
    /// and delay of this call replace the old ones and the count starts afresh.
    void schedule(const void* target, const std::string& key, SchedulerFunc callback,
                  float interval, unsigned int repeat, float delay, bool paused);
    void unschedule(const void* target, const std::string& key);
    bool isScheduled(const void* target, const std::string& key) const;

    /// A per-frame update; one per target.
    void scheduleUpdate(const void* target, int priority, bool paused, SchedulerFunc callback);
    void unscheduleUpdate(const void* target);

    /// Removes every timer and the update of target.
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    /// A dormant update keeps its place in the order but is not called, until
    /// it is woken (false) or scheduled or unscheduled again: for a target with
    /// nothing to do until something it watches changes. Nothing when target
    /// has no update.
    void setUpdateDormant(const void* target, bool dormant);

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    /// Scales the frame time of updates, timers and (through the director) actions.
    void setTimeScale(float scale) { m_timeScale = scale; }
    float getTimeScale() const { return m_timeScale; }

    /// One frame: updates in priority order, then timers in the order they were scheduled.
    void update(float dt);

private:
    struct Timer;
    struct UpdateEntry;

    void compact();
    /// What a target's entries share and read each frame without a lookup.
    struct TargetState {
        bool paused = false;
        bool updateDormant = false;
        UpdateEntry* update = nullptr; ///< its update while scheduled
    };
    /// The state of target, made paused or not when it has none.
    std::shared_ptr<TargetState> targetState(const void* target, bool paused);
    /// Puts an update entry in priority order (after those of equal priority).
    void insertUpdate(std::shared_ptr<UpdateEntry> entry);
    /// Numbers the entries of m_updates from `first` on with their places.
    void renumberUpdates(size_t first);

    std::vector<std::shared_ptr<UpdateEntry>> m_updates; // sorted by priority, stable
    /// Beside m_updates, place for place: its entry's target's update is
    /// dormant. The frame's walk passes dormant entries without reaching them.
    std::vector<char> m_updateDormant;
    std::vector<std::shared_ptr<UpdateEntry>> m_addedUpdates; // during a walk; joined after it
    std::vector<std::shared_ptr<Timer>> m_timers;             // in scheduling order
    std::unordered_map<const void*, std::shared_ptr<TargetState>> m_targets;
    float m_timeScale = 1.0f;
    bool m_updating = false;
    bool m_needsCompact = false;
};

} // namespace engine
