/*
 * Works out an animated property's value at a given time: sample finds the two keyframes around
 * it, turns the time into progress between them, eases that and blends the values.
 */
#include "ui/LayoutAnimation.h"

#include "core/EaseCurves.h"

namespace engine {

float applyEasing(Easing easing, float u) {
    switch (easing) {
    case Easing::SineIn:
        return easeSineIn(u);
    case Easing::SineOut:
        return easeSineOut(u);
    case Easing::SineInOut:
        return easeSineInOut(u);
    case Easing::Linear:
        break;
    }
    return u;
}

namespace {

Vec2 interpolate(const Vec2& a, const Vec2& b, float u) {
    return a + (b - a) * u;
}
float interpolate(float a, float b, float u) {
    return a + (b - a) * u;
}
bool interpolate(bool a, bool, float) {
    return a; // visibility changes only at a keyframe
}

} // namespace

template <typename T> bool KeyframeChannel<T>::sample(float time, T& out) const {
    if (keys.empty() || time < keys.front().time) {
        return false;
    }
    size_t next = 1;
    // Stops at the first key later than time. Of several keys at one time the last wins, and the
    // divisor below is never zero.
    while (next < keys.size() && keys[next].time <= time) {
        ++next;
    }
    const Key& from = keys[next - 1];
    if (next == keys.size()) {
        out = from.value;
        return true;
    }
    const Key& to = keys[next];
    // With keys at 0 s (value 10) and 2 s (value 20), time 0.5 gives u = 0.25 and, when linear,
    // 12.5.
    float u = (time - from.time) / (to.time - from.time);
    out = interpolate(from.value, to.value, applyEasing(from.easing, u));
    return true;
}

// The template's body is in this source file, so a channel of another value type needs its own
// line here to link.
template struct KeyframeChannel<Vec2>;
template struct KeyframeChannel<float>;
template struct KeyframeChannel<bool>;

} // namespace engine
