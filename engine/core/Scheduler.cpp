/*
 * Runs per-frame updates and keyed timers for targets known only by address. Scheduling calls fill
 * a priority-sorted list of updates and a list of timers, whose entries share their target's pause
 * and dormancy state, so one change of that state reaches them together. A frame scales the time
 * step, walks the updates, then the timers. While a walk is on, removal only marks entries and new
 * updates wait in a side list; when the outermost walk ends, compaction drops the marked ones and
 * merges the waiting ones.
 */
#include "core/Scheduler.h"

#include <algorithm>

namespace engine {

// One keyed timer. Until delayPassed is set, elapsed counts towards delay; from then on it counts
// towards interval.
struct Scheduler::Timer {
    const void* target = nullptr;
    std::shared_ptr<TargetState> state; ///< the target's
    std::string key;
    SchedulerFunc callback;
    float interval = 0;
    float delay = 0;
    unsigned int repeat = 0;
    unsigned int timesExecuted = 0;
    float elapsed = 0;
    bool delayPassed = false;
    bool removed = false;
};

struct Scheduler::UpdateEntry {
    static constexpr size_t kNotPlaced = static_cast<size_t>(-1);
    const void* target = nullptr;
    std::shared_ptr<TargetState> state; ///< the target's
    int priority = 0;
    SchedulerFunc callback;
    bool removed = false;
    size_t place = kNotPlaced; ///< its index in m_updates; kNotPlaced while it waits to join
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::schedule(const void* target, const std::string& key, SchedulerFunc callback,
                         float interval, unsigned int repeat, float delay, bool paused) {
    std::shared_ptr<TargetState> state = targetState(target, paused);
    std::shared_ptr<Timer> timer;
    for (auto& existing : m_timers) {
        if (!existing->removed && existing->target == target && existing->key == key) {
            if (m_updating) {
                // Its call-back may be the one running: the walk keeps the old
                // timer alive, and the new one takes its place in the firing order.
                existing->removed = true;
                existing = std::make_shared<Timer>(*existing);
                existing->removed = false;
            }
            timer = existing; // keeps its place in the firing order
        }
    }
    if (!timer) {
        timer = std::make_shared<Timer>();
        timer->target = target;
        timer->key = key;
        m_timers.push_back(timer);
    }
    // A new or a re-scheduled timer starts afresh with what this call says.
    timer->state = std::move(state);
    timer->callback = std::move(callback);
    timer->interval = std::max(0.0f, interval);
    timer->repeat = repeat;
    timer->delay = std::max(0.0f, delay);
    // With no delay the first run is due after one interval, not at once: interval 2 and delay 0
    // first fire when elapsed reaches 2.
    timer->delayPassed = timer->delay <= 0.0f;
    timer->elapsed = 0;
    timer->timesExecuted = 0;
}

void Scheduler::unschedule(const void* target, const std::string& key) {
    for (auto& timer : m_timers) {
        if (!timer->removed && timer->target == target && timer->key == key) {
            timer->removed = true;
            m_needsCompact = true;
        }
    }
    compact();
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
    for (const auto& timer : m_timers) {
        if (!timer->removed && timer->target == target && timer->key == key) {
            return true;
        }
    }
    return false;
}

void Scheduler::scheduleUpdate(const void* target, int priority, bool paused,
                               SchedulerFunc callback) {
    std::shared_ptr<TargetState> state = targetState(target, paused);
    // An update scheduled during a walk is still in the side list, so both lists are searched to
    // keep one live update per target.
    for (const std::vector<std::shared_ptr<UpdateEntry>>* list : {&m_updates, &m_addedUpdates}) {
        for (const auto& entry : *list) {
            if (!entry->removed && entry->target == target) {
                return; // one update per target, as first scheduled
            }
        }
    }
    auto entry = std::make_shared<UpdateEntry>();
    entry->target = target;
    state->updateDormant = false; // a new update starts awake
    state->update = entry.get();
    entry->state = std::move(state);
    entry->priority = priority;
    entry->callback = std::move(callback);
    if (m_updating) {
        // The walk goes by index: the new entry joins in order when it ends.
        m_addedUpdates.push_back(std::move(entry));
        // compact() merges the waiting entries only when this flag is set, even if nothing was
        // removed.
        m_needsCompact = true;
        return;
    }
    insertUpdate(std::move(entry));
}

// Finds the place behind entries of equal priority: adding 0 to priorities -1, 0, 0, 5 gives index
// 3. The dormant flag goes in at the same index, since the two vectors must stay parallel, and the
// entries from there on are renumbered.
void Scheduler::insertUpdate(std::shared_ptr<UpdateEntry> entry) {
    const int priority = entry->priority;
    auto position = std::upper_bound(m_updates.begin(), m_updates.end(), priority,
                                     [](int value, const std::shared_ptr<UpdateEntry>& other) {
                                         return value < other->priority;
                                     });
    const auto place = static_cast<size_t>(position - m_updates.begin());
    // Read before the move below, which leaves entry empty.
    const bool dormant = entry->state->updateDormant;
    m_updates.insert(position, std::move(entry));
    m_updateDormant.insert(m_updateDormant.begin() + static_cast<std::ptrdiff_t>(place), dormant);
    renumberUpdates(place);
}

void Scheduler::renumberUpdates(size_t first) {
    for (size_t i = first; i < m_updates.size(); ++i) {
        m_updates[i]->place = i;
    }
}

// Wakes the target first, while its state still leads to the entry. The state itself stays,
// because the target's timers may share it.
void Scheduler::unscheduleUpdate(const void* target) {
    setUpdateDormant(target, false);
    for (auto& entry : m_addedUpdates) {
        if (entry->target == target) {
            entry->removed = true;
        }
    }
    for (auto& entry : m_updates) {
        if (!entry->removed && entry->target == target) {
            entry->removed = true;
            m_needsCompact = true;
        }
    }
    auto found = m_targets.find(target);
    if (found != m_targets.end()) {
        // compact() may free the entry, and setUpdateDormant() would otherwise follow a dangling
        // pointer.
        found->second->update = nullptr;
    }
    compact();
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (auto& timer : m_timers) {
        if (timer->target == target && !timer->removed) {
            timer->removed = true;
            m_needsCompact = true;
        }
    }
    for (const std::vector<std::shared_ptr<UpdateEntry>>* list : {&m_updates, &m_addedUpdates}) {
        for (const auto& entry : *list) {
            if (entry->target == target && !entry->removed) {
                entry->removed = true;
                m_needsCompact = true;
            }
        }
    }
    // Marked entries hold their own reference to the state, so a walk in progress can still read
    // it. The pause setting is forgotten: the next schedule call for this address starts from its
    // own paused argument.
    m_targets.erase(target);
    compact();
}

void Scheduler::unscheduleAll() {
    for (auto& timer : m_timers) {
        timer->removed = true;
    }
    for (auto& entry : m_updates) {
        entry->removed = true;
    }
    for (auto& entry : m_addedUpdates) {
        entry->removed = true;
    }
    m_targets.clear();
    m_needsCompact = true;
    compact();
}

// paused counts only when the state is made. Adding a timer with paused false to a target that is
// already paused doesn't resume it.
std::shared_ptr<Scheduler::TargetState> Scheduler::targetState(const void* target, bool paused) {
    std::shared_ptr<TargetState>& state = m_targets[target];
    if (!state) {
        state = std::make_shared<TargetState>();
        state->paused = paused;
    }
    return state;
}

void Scheduler::setUpdateDormant(const void* target, bool dormant) {
    auto found = m_targets.find(target);
    if (found == m_targets.end()) {
        return;
    }
    TargetState& state = *found->second;
    state.updateDormant = dormant;
    // An entry waiting in the side list has no flag yet; insertUpdate() takes it from the state
    // when the entry joins.
    if (state.update && state.update->place != UpdateEntry::kNotPlaced) {
        m_updateDormant[state.update->place] = dormant;
    }
}

void Scheduler::pauseTarget(const void* target) {
    // Makes a state when there is none, so a target paused before its first timer stays paused
    // when that timer is scheduled.
    targetState(target, true)->paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    targetState(target, false)->paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    auto found = m_targets.find(target);
    return found != m_targets.end() && found->second->paused;
}

void Scheduler::compact() {
    if (m_updating || !m_needsCompact) {
        return;
    }
    auto isRemovedTimer = [](const std::shared_ptr<Timer>& timer) { return timer->removed; };
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(), isRemovedTimer),
                   m_timers.end());
    size_t kept = 0;
    for (size_t i = 0; i < m_updates.size(); ++i) {
        if (!m_updates[i]->removed) {
            m_updateDormant[kept] = m_updateDormant[i];
            m_updates[kept++] = std::move(m_updates[i]);
        }
    }
    m_updates.resize(kept);
    m_updateDormant.resize(kept);
    // Comes before the merge, because insertUpdate() renumbers only from its insertion point on.
    renumberUpdates(0);
    std::vector<std::shared_ptr<UpdateEntry>> added;
    added.swap(m_addedUpdates);
    for (auto& entry : added) {
        if (!entry->removed) {
            insertUpdate(std::move(entry));
        }
    }
    m_needsCompact = false;
}

void Scheduler::update(float dt) {
    dt *= m_timeScale;
    // A call-back may call update() again; only the outermost call may end the walk and compact,
    // or the outer loop's indices would go stale.
    bool outerUpdate = !m_updating;
    m_updating = true;

    // Walk by index, not over copies: callbacks may schedule or unschedule
    // anything, but removal only marks an entry (compact drops it after the
    // walk), an update added now waits in m_addedUpdates, and a timer added now
    // goes after the ones counted here. Entries added this frame wait for the next.
    const size_t updateCount = m_updates.size();
    for (size_t i = 0; i < updateCount; ++i) {
        // Read afresh for each entry, so a call-back that wakes a later target lets it run in this
        // same frame.
        if (m_updateDormant[i]) {
            continue; // passed without reaching the entry: a tall field's resting armatures
        }
        UpdateEntry& entry = *m_updates[i];
        if (!entry.removed && !entry.state->paused && !entry.state->updateDormant) {
            entry.callback(dt); // never replaced while listed
        }
    }

    const size_t timerCount = m_timers.size();
    for (size_t i = 0; i < timerCount; ++i) {
        const std::shared_ptr<Timer> timer = m_timers[i]; // lives through its call-back
        if (timer->removed || timer->state->paused) {
            continue;
        }
        timer->elapsed += dt;
        float due = timer->delayPassed ? timer->interval : timer->delay;
        if (timer->elapsed < due) {
            continue;
        }
        timer->elapsed -= due;
        // Time left over counts towards the next run unless it is a whole interval or more. With
        // interval 1, elapsed 1.2 leaves 0.2, while 2.5 would leave 1.5 and is cut to 0.
        if (timer->elapsed >= timer->interval) {
            timer->elapsed = 0; // a long frame fires once, without a backlog
        }
        timer->delayPassed = true;
        // Compared before the increment: repeat 2 runs at counts 0, 1 and 2, and the third is the
        // last.
        bool lastRun = timer->repeat != kRepeatForever && timer->timesExecuted >= timer->repeat;
        ++timer->timesExecuted;
        if (lastRun) {
            // Marked before the call-back, so the call-back can schedule the same key again as a
            // new timer.
            timer->removed = true;
            m_needsCompact = true;
        }
        // Passes the nominal period, not the real time since the last run: with interval 1 and
        // elapsed 1.2 the call-back gets 1. A timer due every frame gets the scaled frame time.
        timer->callback(due > 0 ? due : dt); // a re-schedule replaces the timer, not this
    }

    if (outerUpdate) {
        m_updating = false;
        compact();
    }
}

} // namespace engine
