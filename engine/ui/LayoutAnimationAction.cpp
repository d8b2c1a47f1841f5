/*
 * Drives the widgets of one tree from an animation's keyframe tracks. Starting looks up one widget
 * per track and applies time zero; each update turns the action's progress into seconds and
 * applies every track again. The looked-up widgets are held until a stop, a restart or destruction
 * gives them back.
 */
#include "ui/LayoutAnimationAction.h"

#include "core/Log.h"
#include "ui/Widget.h"
#include "ui/WidgetLookup.h"

#include <algorithm>
#include <cmath>

namespace engine {

LayoutAnimationAction*
LayoutAnimationAction::create(std::shared_ptr<const LayoutAnimation> animation,
                              std::function<void()> completion) {
    return autoreleaseCreated(
        new LayoutAnimationAction(std::move(animation), std::move(completion)));
}

LayoutAnimationAction::LayoutAnimationAction(std::shared_ptr<const LayoutAnimation> animation,
                                             std::function<void()> completion)
    : ActionInterval(animation->duration), m_animation(std::move(animation)),
      m_completion(std::move(completion)) {}

LayoutAnimationAction::~LayoutAnimationAction() {
    releaseTargets();
}

void LayoutAnimationAction::startWithTarget(Node* target) {
    // Comes before the base call, because releaseTargets tells the unretained root by
    // m_originalTarget, which must still name the earlier target.
    releaseTargets();
    ActionInterval::startWithTarget(target);
    for (const LayoutAnimationTrack& track : m_animation->tracks) {
        Widget* widget = seekWidgetByName(target, track.widgetName);
        if (widget && widget != target) {
            widget->retain();
        } else if (!widget) {
            log("layout animation \"%s\": the tree has no widget \"%s\" any more; it is skipped",
                m_animation->name.c_str(), track.widgetName.c_str());
        }
        // A missing widget is stored as null too, so that index i means the same track in both
        // lists.
        m_targets.push_back(widget);
    }
    applyAt(0);
}

void LayoutAnimationAction::update(float t) {
    // Progress 0.5 of a 2 second animation samples the tracks at 1 second.
    applyAt(t * m_animation->duration);
    if (t >= 1.0f && !m_completed) {
        m_completed = true;
        // The completion may stop this action, play another or remove the tree.
        std::function<void()> completion = std::move(m_completion);
        // The completion may drop the last other reference, so the action holds itself until the
        // call has returned.
        retain();
        if (completion) {
            completion();
        }
        release();
    }
}

void LayoutAnimationAction::stop() {
    // Released before the base stops, while m_originalTarget still tells which widget was not
    // retained.
    releaseTargets();
    ActionInterval::stop();
}

void LayoutAnimationAction::releaseTargets() {
    for (Widget* widget : m_targets) {
        if (widget && widget != m_originalTarget) {
            widget->release();
        }
    }
    m_targets.clear();
}

void LayoutAnimationAction::applyAt(float seconds) {
    for (size_t i = 0; i < m_targets.size(); ++i) {
        Widget* widget = m_targets[i];
        if (!widget) {
            continue;
        }
        const LayoutAnimationTrack& track = m_animation->tracks[i];
        Vec2 vector;
        float number = 0;
        bool flag = false;
        // A channel that has no value yet returns false, and the widget keeps what it had.
        if (track.position.sample(seconds, vector)) {
            widget->setPosition(vector);
        }
        if (track.scale.sample(seconds, vector)) {
            widget->setScaleX(vector.x);
            widget->setScaleY(vector.y);
        }
        if (track.rotation.sample(seconds, number)) {
            widget->setRotation(number);
        }
        if (track.opacity.sample(seconds, number)) {
            // Rounded and limited before the cast, since a float outside the range of uint8_t has
            // no defined conversion: 127.5 becomes 128 and 260 becomes 255.
            float clamped = std::max(0.0f, std::min(255.0f, std::round(number)));
            widget->setOpacity(static_cast<uint8_t>(clamped));
        }
        if (track.visible.sample(seconds, flag)) {
            widget->setVisible(flag);
        }
    }
}

} // namespace engine
