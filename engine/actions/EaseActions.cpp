#include "actions/EaseActions.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kHalfPi = 1.57079632679489661923f;

template <typename T> T* makeEase(ActionInterval* inner) {
    if (!inner) {
        return nullptr;
    }
    return makeAutoreleased<T>(inner);
}
} // namespace

ActionEase::ActionEase(ActionInterval* inner)
    : ActionInterval(inner->getDuration()), m_inner(inner) {
    m_inner->retain();
}

ActionEase::~ActionEase() {
    m_inner->release();
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

EaseSineIn* EaseSineIn::create(ActionInterval* inner) {
    return makeEase<EaseSineIn>(inner);
}

void EaseSineIn::update(float t) {
    m_inner->update(1.0f - std::cos(t * kHalfPi));
}

EaseSineOut* EaseSineOut::create(ActionInterval* inner) {
    return makeEase<EaseSineOut>(inner);
}

void EaseSineOut::update(float t) {
    m_inner->update(std::sin(t * kHalfPi));
}

EaseSineInOut* EaseSineInOut::create(ActionInterval* inner) {
    return makeEase<EaseSineInOut>(inner);
}

void EaseSineInOut::update(float t) {
    m_inner->update(-0.5f * (std::cos(2 * kHalfPi * t) - 1.0f));
}

} // namespace engine
