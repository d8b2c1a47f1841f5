#pragma once
// A named layout animation as read from a layout file: for each widget (by
// name) one channel per property it changes (position, scale, rotation,
// opacity, visibility). A channel holds keyframes at times in seconds from the
// start; between two keyframes the value moves from one to the other with the
// easing of the first (visibility jumps at each keyframe). Before a channel's
// first keyframe the property is left alone; after its last it holds.
// Plain values; shared read-only by the reader's cache and the players.

#include "core/Geometry.h"

#include <string>
#include <vector>

namespace engine {

enum class Easing { Linear, SineIn, SineOut, SineInOut };

/// The eased progress (0..1) for a linear progress u (0..1).
float applyEasing(Easing easing, float u);

template <typename T> struct KeyframeChannel {
    struct Key {
        float time;
        T value;
        Easing easing;
    };
    std::vector<Key> keys; ///< in time order

    bool empty() const { return keys.empty(); }
    /// The value at a time; false before the first keyframe (or with none).
    bool sample(float time, T& out) const;
};

struct LayoutAnimationTrack {
    std::string widgetName;
    KeyframeChannel<Vec2> position;
    KeyframeChannel<Vec2> scale;
    KeyframeChannel<float> rotation;
    KeyframeChannel<float> opacity;
    KeyframeChannel<bool> visible;
};

struct LayoutAnimation {
    std::string name;
    float duration = 0; ///< seconds; at least the time of the last keyframe
    std::vector<LayoutAnimationTrack> tracks;
};

} // namespace engine
