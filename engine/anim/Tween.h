#pragma once
// How a bone moves from one keyframe to the next. Eased tweens use the same
// sine curves as the sine ease actions.

#include <string>

namespace engine {

enum class Tween {
    Linear,    ///< "linear": constant speed
    EaseIn,    ///< "easeIn": starts slowly
    EaseOut,   ///< "easeOut": ends slowly
    EaseInOut, ///< "easeInOut": starts and ends slowly
    Hold,      ///< "hold": keeps this keyframe's values until the next one
};

/// The eased progress (0..1) for a linear progress (0..1).
float applyTween(Tween tween, float progress);

/// The tween of a file name ("linear", "easeIn", ...); false for an unknown name.
bool tweenFromName(const std::string& name, Tween& tween);

} // namespace engine
