/*
 * Moves a playhead through the current movement and turns what it crosses into events. advance()
 * only queues them; the armature then poses its bones, if it is shown, and calls deliverEvents(),
 * which hands them to the call-backs. play() and stop() raise a generation number, by which a
 * delivery in progress notices that its remaining events are out of date. Changing what plays or
 * who listens also wakes the armature, whose update may be dormant.
 */
#include "anim/ArmatureAnimation.h"

#include "anim/Armature.h"
#include "anim/ArmatureData.h"
#include "core/Log.h"

#include <cmath>

namespace engine {

namespace {
// An update this long is a stall or a mistake; reporting every loop of it would
// flood the call-backs, so the loops beyond this many pass without events.
constexpr int kMaxLoopsPerUpdate = 64;
} // namespace

ArmatureAnimation::ArmatureAnimation(Armature& armature) : m_armature(armature) {}

void ArmatureAnimation::play(const std::string& movementName) {
    const ArmatureData* data = m_armature.getArmatureData();
    const MovementData* movement = data ? data->findMovement(movementName) : nullptr;
    if (!movement) {
        log("armature \"%s\": unknown movement \"%s\"; nothing changes",
            m_armature.getArmatureName().c_str(), movementName.c_str());
        return;
    }
    ++m_generation;
    m_movement = movement;
    m_movementName = movementName;
    m_frame = 0;
    // Lets an event on frame 0 be reported: a range otherwise leaves out its start, which the
    // update before has covered.
    m_atPassStart = true;
    m_playing = true;
    m_armature.refreshPose();
    m_armature.wake();
}

void ArmatureAnimation::stop() {
    ++m_generation;
    m_playing = false;
    m_armature.wake();
}

void ArmatureAnimation::setSpeedScale(float scale) {
    // The negated comparison refuses NaN as well. Zero is accepted and holds the playhead, since
    // advance() ignores a step of 0.
    if (!(scale >= 0.0f) || !std::isfinite(scale)) {
        log("armature \"%s\": speed scale %f is not a speed; it stays %f",
            m_armature.getArmatureName().c_str(), static_cast<double>(scale),
            static_cast<double>(m_speedScale));
        return;
    }
    m_speedScale = scale;
}

void ArmatureAnimation::setMovementEventCallFunc(MovementEventCallback callback) {
    m_movementCallback = std::move(callback);
    m_armature.wake();
}

void ArmatureAnimation::setFrameEventCallFunc(FrameEventCallback callback) {
    m_frameCallback = std::move(callback);
    m_armature.wake();
}

bool ArmatureAnimation::isUnheardLoop() const {
    return m_playing && m_movement && m_movement->loop && !m_movementCallback && !m_frameCallback;
}

bool ArmatureAnimation::advance(float dt) {
    if (!m_playing || !m_movement) {
        return false;
    }
    double step = static_cast<double>(dt) * m_armature.getArmatureData()->frameRate * m_speedScale;
    if (!(step > 0.0) || !std::isfinite(step)) {
        return false;
    }
    const double duration = m_movement->duration;
    double from = m_frame;
    double to = from + step;
    // With a duration of 10, a playhead at 8 and a step of 15, to starts at 23: the turns queue
    // (8, 10] and [0, 10], and the playhead ends at 3.
    for (int loops = 0; to >= duration; ++loops) {
        queueFrameEvents(from, duration, m_atPassStart);
        if (!m_movement->loop) {
            m_frame = duration;
            m_atPassStart = false;
            m_playing = false;
            queueMovementEvent(MovementEventType::Complete);
            return true;
        }
        queueMovementEvent(MovementEventType::LoopComplete);
        to -= duration;
        if (loops + 1 >= kMaxLoopsPerUpdate) {
            // Brings to below the duration, which ends the loop after this turn.
            to = std::fmod(to, duration);
        }
        from = 0;
        m_atPassStart = true;
    }
    // After landing exactly on the end of a loop this range is [0, 0]: an event on frame 0 is
    // reported now, and clearing the flag below keeps the next update from repeating it.
    queueFrameEvents(from, to, m_atPassStart);
    m_frame = to;
    m_atPassStart = false;
    return true;
}

void ArmatureAnimation::queueFrameEvents(double from, double to, bool includeFrom) {
    for (const MovementData::FrameEvent& event : m_movement->events) {
        bool reached = includeFrom ? event.frame >= from : event.frame > from;
        if (reached && event.frame <= to) {
            m_pending.push_back(
                PendingEvent{true, MovementEventType::Complete, event.name, event.frame});
        }
    }
}

void ArmatureAnimation::queueMovementEvent(MovementEventType type) {
    m_pending.push_back(PendingEvent{false, type, m_movementName, m_movement->duration});
}

void ArmatureAnimation::deliverEvents() {
    std::vector<PendingEvent> events;
    // The walk is over a local list, so a call-back that leads to changes in m_pending cannot
    // disturb it.
    events.swap(m_pending);
    const unsigned long generation = m_generation;
    for (const PendingEvent& event : events) {
        if (m_generation != generation) {
            return; // a call-back played or stopped: the rest belongs to the old movement
        }
        // Copies: a call-back may replace or clear itself.
        if (event.isFrameEvent) {
            if (FrameEventCallback callback = m_frameCallback) {
                callback(&m_armature, event.name, event.frame);
            }
        } else if (MovementEventCallback callback = m_movementCallback) {
            callback(&m_armature, event.type, event.name);
        }
    }
}

} // namespace engine
