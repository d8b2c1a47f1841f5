/*
 * Looks bones and movements up by exact name with a linear scan from the front; ArmatureFileReader
 * also uses both lookups on a half-filled armature to find parents and repeated names.
 */
#include "anim/ArmatureData.h"

namespace engine {

int ArmatureData::findBone(const std::string& boneName) const {
    for (size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == boneName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const MovementData* ArmatureData::findMovement(const std::string& movementName) const {
    for (const MovementData& movement : movements) {
        if (movement.name == movementName) {
            return &movement;
        }
    }
    return nullptr;
}

} // namespace engine
