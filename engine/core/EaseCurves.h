#pragma once
// The sine easing curves, shared by eased actions, armature tweens and layout
// animations: each maps progress t in [0, 1] to eased progress, 0 to 0 and 1 to 1.

#include "core/Geometry.h"

#include <cmath>

namespace engine {

/// Starts slowly and ends at full speed.
inline float easeSineIn(float t) {
    return 1.0f - std::cos(t * kPi * 0.5f);
}

/// Starts at full speed and slows to the end.
inline float easeSineOut(float t) {
    return std::sin(t * kPi * 0.5f);
}

/// Slow at both ends.
inline float easeSineInOut(float t) {
    return -0.5f * (std::cos(kPi * t) - 1.0f);
}

} // namespace engine
