/*
 * Changes a node's position, scale, rotation or opacity over time, or runs other actions in order,
 * together or repeatedly. A simple action records the node's value in startWithTarget, and update
 * computes from that start and a fraction t, so starting must come first. Sequence, Spawn and
 * Repeat turn their own t into a fraction for each child, and finish a child with update(1)
 * followed by stop. They retain their children from construction to destruction.
 */
#include "actions/IntervalActions.h"

#include "core/Node.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace engine {

namespace {

float sumOfDurations(const std::vector<FiniteTimeAction*>& actions) {
    float total = 0;
    for (auto* action : actions) {
        total += action->getDuration();
    }
    return total;
}

float longestDuration(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0;
    for (auto* action : actions) {
        longest = std::max(longest, action->getDuration());
    }
    return longest;
}

// Keeps order and duplicates. The create functions filter first because the other helpers call
// through each pointer unchecked.
std::vector<FiniteTimeAction*> withoutNulls(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> kept;
    for (auto* action : actions) {
        if (action) {
            kept.push_back(action);
        }
    }
    return kept;
}

void retainAll(const std::vector<FiniteTimeAction*>& actions) {
    for (auto* action : actions) {
        action->retain();
    }
}

void releaseAll(const std::vector<FiniteTimeAction*>& actions) {
    for (auto* action : actions) {
        action->release();
    }
}
} // namespace

// Movement ---------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return autoreleaseCreated(new MoveBy(duration, delta));
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

// Works from the recorded start, so rounding errors don't build up over the steps. It also
// overwrites position changes made since then: of two moves running together, the one updated last
// wins.
void MoveBy::update(float t) {
    if (m_target) {
        m_target->setPosition(m_start + m_delta * t);
    }
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return autoreleaseCreated(new MoveTo(duration, position));
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Needs m_start from the call above. An end of 100 and a start of 30 give a delta of 70, so
    // the inherited update lands on 100.
    m_delta = m_end - m_start;
}

// Scale ------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return autoreleaseCreated(new ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
    m_deltaX = m_endX - m_startX;
    m_deltaY = m_endY - m_startY;
}

void ScaleTo::update(float t) {
    if (m_target) {
        m_target->setScaleX(m_startX + m_deltaX * t);
        m_target->setScaleY(m_startY + m_deltaY * t);
    }
}

ScaleBy* ScaleBy::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    return autoreleaseCreated(new ScaleBy(duration, scaleX, scaleY));
}

// Here m_endX and m_endY hold factors, not final scales. Starting at 2 with a factor of 1.5 gives
// a delta of 2 * 1.5 - 2 = 1, so the inherited update ends at 3.
void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
    m_deltaX = m_startX * m_endX - m_startX;
    m_deltaY = m_startY * m_endY - m_startY;
}

// Rotation ---------------------------------------------------------------

RotateBy* RotateBy::create(float duration, float degrees) {
    return autoreleaseCreated(new RotateBy(duration, degrees));
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
}

void RotateBy::update(float t) {
    if (m_target) {
        m_target->setRotation(m_start + m_delta * t);
    }
}

RotateTo* RotateTo::create(float duration, float degrees) {
    return autoreleaseCreated(new RotateTo(duration, degrees));
}

void RotateTo::startWithTarget(Node* target) {
    RotateBy::startWithTarget(target);
    // Drops whole turns, which would otherwise be unwound during the rotation. The sign stays: 730
    // becomes 10 and -370 becomes -10.
    m_start = std::fmod(m_start, 360.0f);
    m_delta = m_end - m_start;
    // A difference of more than half a turn is swapped for the other direction: from 350 to 10 it
    // is -340, which becomes 20, so the node ends at 370, the same angle as 10.
    if (m_delta > 180) {
        m_delta -= 360;
    }
    if (m_delta < -180) {
        m_delta += 360;
    }
}

// Opacity ----------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return autoreleaseCreated(new FadeTo(duration, opacity));
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getOpacity();
}

void FadeTo::update(float t) {
    if (m_target) {
        float value = m_start + (static_cast<float>(m_end) - m_start) * t;
        // With t outside 0..1 the value can leave the byte range: from 0 to 255 at t = 1.2 it is
        // 306, which the cast alone would wrap to 50.
        m_target->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f))));
    }
}

// Starts from the node's present opacity, as FadeTo does, so a half-faded node goes on to 255
// without dropping to 0 first.
FadeIn* FadeIn::create(float duration) {
    return autoreleaseCreated(new FadeIn(duration));
}

FadeOut* FadeOut::create(float duration) {
    return autoreleaseCreated(new FadeOut(duration));
}

DelayTime* DelayTime::create(float duration) {
    return autoreleaseCreated(new DelayTime(duration));
}

// Bézier -----------------------------------------------------------------

namespace {
// The weights add up to 1: t = 0 gives a, t = 1 gives d, and t = 0.5 weighs the four values 1/8,
// 3/8, 3/8 and 1/8.
float cubicBezier(float a, float b, float c, float d, float t) {
    float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}
} // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    return autoreleaseCreated(new BezierBy(duration, config));
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void BezierBy::update(float t) {
    if (!m_target) {
        return;
    }
    float x = cubicBezier(0, m_config.controlPoint1.x, m_config.controlPoint2.x,
                          m_config.endPosition.x, t);
    float y = cubicBezier(0, m_config.controlPoint1.y, m_config.controlPoint2.y,
                          m_config.endPosition.y, t);
    m_target->setPosition(m_start + Vec2(x, y));
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    return autoreleaseCreated(new BezierTo(duration, config));
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    // Rebuilt from m_absolute at each start, once m_start is known. Subtracting from m_config
    // itself would shift the path again at every restart, for example inside a Repeat.
    m_config.controlPoint1 = m_absolute.controlPoint1 - m_start;
    m_config.controlPoint2 = m_absolute.controlPoint2 - m_start;
    m_config.endPosition = m_absolute.endPosition - m_start;
}

// Sequence ---------------------------------------------------------------

Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions, float duration)
    : ActionInterval(duration), m_actions(actions) {
    // Entries must not be null, which create() ensures. m_ends holds running totals: durations 1,
    // 2 and 3 give 1, 3 and 6.
    retainAll(m_actions);
    float end = 0;
    for (auto* action : m_actions) {
        end += action->getDuration();
        m_ends.push_back(end);
    }
}

Sequence::~Sequence() {
    releaseAll(m_actions);
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto kept = withoutNulls(actions);
    return autoreleaseCreated(new Sequence(kept, sumOfDurations(kept)));
}

// Starts no child yet: update starts each one when its turn comes, so that it records the node as
// the previous child left it.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_current = 0;
    m_currentStarted = false;
}

void Sequence::stop() {
    if (m_current < m_actions.size() && m_currentStarted) {
        m_actions[m_current]->stop();
    }
    m_currentStarted = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    // Keep the sequence (and its children) alive while call-backs run: one may
    // stop every action of the target, which releases this sequence.
    retain();
    Node* target = m_target;
    float elapsed = t * m_duration;
    // Finishes every child whose end has passed, so a long step skips none. A child of zero
    // duration shares its predecessor's end and runs in the same update. At t >= 1 all the rest
    // finish, whatever rounding does to elapsed.
    while (m_current < m_actions.size() && (t >= 1.0f || elapsed >= m_ends[m_current])) {
        FiniteTimeAction* action = m_actions[m_current];
        if (!m_currentStarted) {
            action->startWithTarget(target);
        }
        action->update(1.0f);
        action->stop();
        ++m_current;
        m_currentStarted = false;
    }
    if (m_current < m_actions.size()) {
        FiniteTimeAction* action = m_actions[m_current];
        if (!m_currentStarted) {
            action->startWithTarget(target);
            m_currentStarted = true;
        }
        // With durations 1 and 2, t = 0.5 gives elapsed 1.5: the first child is finished above and
        // the second gets (1.5 - 1) / 2 = 0.25. A length near zero goes straight to 1 to avoid the
        // division.
        float begin = m_current == 0 ? 0.0f : m_ends[m_current - 1];
        float length = action->getDuration();
        action->update(length > FLT_EPSILON ? std::min(1.0f, (elapsed - begin) / length) : 1.0f);
    }
    release();
}

// Spawn ------------------------------------------------------------------

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions, float duration)
    : ActionInterval(duration), m_actions(actions), m_finished(actions.size(), false) {
    retainAll(m_actions);
}

Spawn::~Spawn() {
    releaseAll(m_actions);
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto kept = withoutNulls(actions);
    return autoreleaseCreated(new Spawn(kept, longestDuration(kept)));
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (size_t i = 0; i < m_actions.size(); ++i) {
        m_actions[i]->startWithTarget(target);
        m_finished[i] = false;
    }
}

void Spawn::stop() {
    // Children that ended early were already stopped by update; m_finished keeps them from being
    // stopped twice.
    for (size_t i = 0; i < m_actions.size(); ++i) {
        if (!m_finished[i]) {
            m_actions[i]->stop();
            m_finished[i] = true;
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    // A child's call-back may release this spawn, and the loop still reads its members afterwards.
    retain();
    float elapsed = t * m_duration;
    for (size_t i = 0; i < m_actions.size(); ++i) {
        if (m_finished[i]) {
            continue;
        }
        float length = m_actions[i]->getDuration();
        // With durations 1 and 4, t = 0.5 gives elapsed 2: the first child is capped at 1 and
        // stopped below, while the second is at 0.5.
        float local = length > FLT_EPSILON ? std::min(1.0f, elapsed / length) : 1.0f;
        if (t >= 1.0f) {
            local = 1.0f;
        }
        m_actions[i]->update(local);
        if (local >= 1.0f) {
            m_actions[i]->stop();
            m_finished[i] = true;
        }
    }
    release();
}

// Repeat -----------------------------------------------------------------

Repeat::Repeat(FiniteTimeAction* action, unsigned int times)
    : ActionInterval(action->getDuration() * times), m_inner(action), m_times(times) {
    m_inner->retain();
}

Repeat::~Repeat() {
    m_inner->release();
}

// Null is caught here because the constructor reads the action's duration at once. Sequence and
// Spawn leave null entries out instead.
Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    return action ? autoreleaseCreated(new Repeat(action, times)) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_completed = 0;
    m_innerRunning = false;
}

void Repeat::stop() {
    if (m_innerRunning) {
        m_inner->stop();
        m_innerRunning = false;
    }
    ActionInterval::stop();
}

// The count decides as well as the time, so a Repeat with times 0 is done at once.
bool Repeat::isDone() const {
    return m_completed >= m_times || ActionInterval::isDone();
}

void Repeat::update(float t) {
    retain();
    Node* target = m_target;
    // Counted in runs: 3 runs at t = 0.5 give 1.5, so one is finished and the second is half-way.
    // At the end it is exactly m_times, so rounding can't leave the last run open.
    float progress = t >= 1.0f ? static_cast<float>(m_times) : t * m_times;
    while (m_completed < m_times && progress >= m_completed + 1) {
        if (!m_innerRunning) {
            m_inner->startWithTarget(target);
        }
        // Each run ends at exactly 1 and the next start reads the node again, so a MoveBy of 10
        // repeated 3 times moves it 30 in all.
        m_inner->update(1.0f);
        m_inner->stop();
        m_innerRunning = false;
        ++m_completed;
    }
    if (m_completed < m_times) {
        if (!m_innerRunning) {
            m_inner->startWithTarget(target);
            m_innerRunning = true;
        }
        m_inner->update(progress - m_completed);
    }
    release();
}

} // namespace engine
