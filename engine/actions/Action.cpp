/*
 * Supplies the shared behaviour of actions: the target pointers, the turning of frame times into t
 * for update(), and wrappers that pass start and stop on to an inner action. startWithTarget()
 * comes before step(), as it resets the progress a reused action still holds.
 */
#include "actions/Action.h"

#include "core/Node.h"

#include <algorithm>
#include <cfloat>

namespace engine {

void Action::startWithTarget(Node* target) {
    m_originalTarget = target;
    m_target = target;
}

void Action::stop() {
    // The original target stays set, because ActionManager::removeAction() looks the action up by
    // it.
    m_target = nullptr;
}

bool Action::isDone() const {
    return true;
}

void Action::step(float) {}

void Action::update(float) {}

ActionInterval::ActionInterval(float duration) : FiniteTimeAction(std::max(duration, 0.0f)) {}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_elapsed = 0;
    m_firstTick = true;
}

bool ActionInterval::isDone() const {
    return m_elapsed >= m_duration;
}

// The first step counts no time, whatever dt is. With a duration of 1 and steps of 0.25, t runs 0,
// 0.25, 0.5, 0.75, 1. A duration near zero gives 1 at once, which avoids the division.
void ActionInterval::step(float dt) {
    if (m_firstTick) {
        m_firstTick = false;
        m_elapsed = 0;
    } else {
        m_elapsed += dt;
    }
    float t = m_duration > FLT_EPSILON ? m_elapsed / m_duration : 1.0f;
    update(std::max(0.0f, std::min(1.0f, t)));
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(float) {
    m_done = true;
    update(1);
}

ActionWithInner::ActionWithInner(float duration, ActionInterval* inner)
    : ActionInterval(duration), m_inner(inner) {
    m_inner->retain();
}

ActionWithInner::~ActionWithInner() {
    m_inner->release();
}

void ActionWithInner::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionWithInner::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) {
        return nullptr;
    }
    return autoreleaseCreated(new RepeatForever(action));
}

void RepeatForever::step(float dt) {
    m_inner->step(dt);
    if (m_inner->isDone()) {
        // Time past the end goes into the next round: an inner action at 1.1 of 1 restarts and
        // moves on by 0.1. Without the zero step the first tick would swallow it.
        float overshoot = m_inner->getElapsed() - m_inner->getDuration();
        m_inner->startWithTarget(m_target);
        m_inner->step(0); // first tick
        m_inner->step(std::max(0.0f, overshoot));
    }
}

} // namespace engine
