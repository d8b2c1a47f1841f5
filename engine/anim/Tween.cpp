#include "anim/Tween.h"

#include "core/Geometry.h"

#include <cmath>

namespace engine {

float applyTween(Tween tween, float progress) {
    const float halfPi = kPi * 0.5f;
    switch (tween) {
    case Tween::Linear:
        return progress;
    case Tween::EaseIn:
        return 1.0f - std::cos(progress * halfPi);
    case Tween::EaseOut:
        return std::sin(progress * halfPi);
    case Tween::EaseInOut:
        return -0.5f * (std::cos(kPi * progress) - 1.0f);
    case Tween::Hold:
        return 0.0f;
    }
    return progress;
}

bool tweenFromName(const std::string& name, Tween& tween) {
    static const struct {
        const char* name;
        Tween tween;
    } kNames[] = {{"linear", Tween::Linear},
                  {"easeIn", Tween::EaseIn},
                  {"easeOut", Tween::EaseOut},
                  {"easeInOut", Tween::EaseInOut},
                  {"hold", Tween::Hold}};
    for (const auto& entry : kNames) {
        if (name == entry.name) {
            tween = entry.tween;
            return true;
        }
    }
    return false;
}

} // namespace engine
