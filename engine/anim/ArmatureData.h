#pragma once
// One armature as read from its file: bones (parents before children) with
// their rest poses and displays, its movements and the file's frame rate.
// Created by the ArmatureFileReader, held by the ArmatureDataManager through
// shared pointers; armature nodes share it, so it outlives the manager's copy
// when it must. Immutable once read.

#include "anim/BonePose.h"
#include "anim/MovementData.h"
#include "core/Geometry.h"

#include <string>
#include <vector>

namespace engine {

struct ArmatureData {
    /// A picture a bone can show.
    struct Display {
        std::string picture; ///< asset path (the file's folder already prefixed)
        bool hasRect = false;
        Rect rect;               ///< part of the picture, in pixels from its top left
        Vec2 anchor{0.5f, 0.5f}; ///< the point of the picture put on the bone's pivot
        Vec2 offset;             ///< moves the picture off the pivot, in bone space
    };

    struct Bone {
        std::string name;
        int parentIndex = -1; ///< an earlier bone, or -1 for a root bone
        int zOrder = 0;       ///< draw order among all bones of the armature
        BonePose rest;        ///< the pose when no movement moves the bone
        std::vector<Display> displays;
    };

    std::string name;
    float frameRate = 60.0f; ///< movement frames per second at speed scale 1
    std::vector<Bone> bones;
    std::vector<MovementData> movements;

    /// The bone's index, or -1.
    int findBone(const std::string& boneName) const;
    /// The movement, or null.
    const MovementData* findMovement(const std::string& movementName) const;
};

} // namespace engine
