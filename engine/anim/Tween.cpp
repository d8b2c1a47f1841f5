/*
 * Turns a tween kind into eased progress with a switch, and a file's tween name into its kind by
 * searching a small table.
 */
#include "anim/Tween.h"

#include "core/EaseCurves.h"

namespace engine {

float applyTween(Tween tween, float progress) {
    switch (tween) {
    case Tween::Linear:
        return progress;
    case Tween::EaseIn:
        return easeSineIn(progress);
    case Tween::EaseOut:
        return easeSineOut(progress);
    case Tween::EaseInOut:
        return easeSineInOut(progress);
    case Tween::Hold:
        // Even at progress 1 the result is 0, so none of the next keyframe gets mixed in.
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
    // The caller's tween is left untouched here, so a default set beforehand survives.
    return false;
}

} // namespace engine
