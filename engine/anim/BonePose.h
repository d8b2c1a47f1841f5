#pragma once
// Where a bone is at one moment: position, scale, rotation (degrees,
// clockwise, as for nodes), opacity (0..255) and the index of the display it
// shows (-1: none). Keyframes hold poses relative to the parent bone; the
// armature turns them into poses in its own space with placedIn().

#include "core/Geometry.h"

namespace engine {

struct BonePose {
    Vec2 position;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float rotation = 0.0f;
    float opacity = 255.0f;
    int display = -1;

    /// The pose between this one (progress 0) and next (progress 1); the
    /// display is this pose's until the next keyframe is reached.
    BonePose interpolatedTowards(const BonePose& next, float progress) const;

    /// This pose (relative to a parent bone) in the space the parent's pose is
    /// in. Scale is inherited along the bone's own axes, so no shear appears:
    /// exact whenever the parent's scale has the same size on both axes
    /// (mirroring included), an approximation otherwise.
    BonePose placedIn(const BonePose& parent) const;
};

} // namespace engine
