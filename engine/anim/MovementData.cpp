/*
 * Finds a bone's pose at a moment of a movement, clamping to the first and last keyframes and
 * easing between the two around the moment, and tells whether a timeline moves at all.
 */
#include "anim/MovementData.h"

#include <algorithm>

namespace engine {

BonePose MovementData::BoneTimeline::sample(double frame) const {
    if (keyFrames.empty()) {
        return BonePose();
    }
    if (frame <= keyFrames.front().frame) {
        return keyFrames.front().pose;
    }
    if (frame >= keyFrames.back().frame) {
        return keyFrames.back().pose;
    }
    // The first keyframe after frame; the segment starts at the one before it.
    auto next = std::upper_bound(keyFrames.begin(), keyFrames.end(), frame,
                                 [](double f, const KeyFrame& key) { return f < key.frame; });
    // The two early returns leave frame strictly inside the timeline, so next is neither begin nor
    // end and span is above zero. With keyframes at 10 and 20, frame 15 gives progress 0.5.
    const KeyFrame& from = *(next - 1);
    double span = next->frame - from.frame;
    float progress = static_cast<float>((frame - from.frame) / span);
    return from.pose.interpolatedTowards(next->pose, applyTween(from.tween, progress));
}

bool MovementData::BoneTimeline::holdsStill() const {
    auto samePose = [](const BonePose& a, const BonePose& b) {
        return a.position.x == b.position.x && a.position.y == b.position.y &&
               a.scaleX == b.scaleX && a.scaleY == b.scaleY && a.rotation == b.rotation &&
               a.opacity == b.opacity && a.display == b.display;
    };
    // An empty timeline counts as still: the test never runs, so front() is not touched.
    return std::all_of(keyFrames.begin(), keyFrames.end(), [&](const KeyFrame& key) {
        return samePose(key.pose, keyFrames.front().pose);
    });
}

} // namespace engine
