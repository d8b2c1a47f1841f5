/*
 * Blends two poses of one bone, and carries a child's pose into its parent's space. Both work on a
 * copy and leave their inputs alone, so the display index passes through unchanged.
 */
#include "anim/BonePose.h"

#include <cmath>

namespace engine {

namespace {
float lerp(float from, float to, float progress) {
    return from + (to - from) * progress;
}
} // namespace

BonePose BonePose::interpolatedTowards(const BonePose& next, float progress) const {
    BonePose pose = *this;
    pose.position = Vec2(lerp(position.x, next.position.x, progress),
                         lerp(position.y, next.position.y, progress));
    pose.scaleX = lerp(scaleX, next.scaleX, progress);
    pose.scaleY = lerp(scaleY, next.scaleY, progress);
    // Angles are blended as plain numbers, not by the shorter way: 350 to 10 passes 180 at half
    // progress.
    pose.rotation = lerp(rotation, next.rotation, progress);
    pose.opacity = lerp(opacity, next.opacity, progress);
    return pose;
}

BonePose BonePose::placedIn(const BonePose& parent) const {
    // The parent's node transform without an anchor: rotate(-rotation) * scale.
    float radians = -degreesToRadians(parent.rotation);
    float cosine = std::cos(radians);
    float sine = std::sin(radians);
    Vec2 scaled(position.x * parent.scaleX, position.y * parent.scaleY);

    BonePose pose = *this;
    // A parent at (100, 0), turned 90 degrees with scale 2, puts a child at (10, 0) on (100, -20).
    pose.position = Vec2(parent.position.x + cosine * scaled.x - sine * scaled.y,
                         parent.position.y + sine * scaled.x + cosine * scaled.y);
    // A mirrored parent turns its children the other way round.
    bool mirrored = parent.scaleX * parent.scaleY < 0.0f;
    pose.rotation = parent.rotation + (mirrored ? -rotation : rotation);
    pose.scaleX = parent.scaleX * scaleX;
    pose.scaleY = parent.scaleY * scaleY;
    // Opacities multiply as fractions of 255: 102 and 51 give 20.4.
    pose.opacity = parent.opacity * opacity / 255.0f;
    return pose;
}

} // namespace engine
