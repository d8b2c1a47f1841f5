/*
 * Bends t by a sine curve and passes it to the inner action's update(). The inner step() is not
 * called, so the ease alone keeps the time.
 */
#include "actions/EaseActions.h"

#include "core/EaseCurves.h"

namespace engine {

namespace {
// Null is caught before construction, because the ActionEase constructor reads the inner action's
// duration.
template <typename T> T* makeEase(ActionInterval* inner) {
    if (!inner) {
        return nullptr;
    }
    return autoreleaseCreated(new T(inner));
}
} // namespace

EaseSineIn* EaseSineIn::create(ActionInterval* inner) {
    return makeEase<EaseSineIn>(inner);
}

void EaseSineIn::update(float t) {
    m_inner->update(easeSineIn(t));
}

EaseSineOut* EaseSineOut::create(ActionInterval* inner) {
    return makeEase<EaseSineOut>(inner);
}

void EaseSineOut::update(float t) {
    m_inner->update(easeSineOut(t));
}

EaseSineInOut* EaseSineInOut::create(ActionInterval* inner) {
    return makeEase<EaseSineInOut>(inner);
}

void EaseSineInOut::update(float t) {
    m_inner->update(easeSineInOut(t));
}

} // namespace engine
