#pragma once
// One movement of an armature as read from its file: a duration in frames, a
// loop flag, a timeline of keyframes for each bone it moves, and named frame
// events. Immutable once read; shared by every armature node made from it.

#include "anim/BonePose.h"
#include "anim/Tween.h"

#include <string>
#include <vector>

namespace engine {

struct MovementData {
    struct KeyFrame {
        int frame = 0;
        BonePose pose; ///< complete: values the file leaves out come from the keyframe
                       ///< before (the bone's rest pose for the first)
        Tween tween = Tween::Linear; ///< how the bone moves from here to the next keyframe
    };

    struct BoneTimeline {
        int boneIndex = 0;
        std::vector<KeyFrame> keyFrames; ///< at least one, frames strictly increasing

        /// The pose at a (fractional) frame: the first keyframe's before it,
        /// the last one's after it, tweened in between.
        BonePose sample(double frame) const;
        /// Every keyframe holds the same pose: sample answers it at any frame.
        bool holdsStill() const;
    };

    struct FrameEvent {
        int frame = 0;
        std::string name;
    };

    std::string name;
    int duration = 1; ///< frames, at least 1
    bool loop = false;
    std::vector<BoneTimeline> timelines; ///< at most one per bone
    std::vector<FrameEvent> events;      ///< sorted by frame, file order among equal frames
    /// Every timeline holds still: the figure's pose is the same all through
    /// (set by the reader once the timelines are read).
    bool still = false;
};

} // namespace engine
