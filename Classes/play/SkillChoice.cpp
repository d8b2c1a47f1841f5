/*
 * Stock is taken when a skill is chosen, not when it is fired, so change() and chosen() both rest
 * on the inUse flags.
 */
#include "play/SkillChoice.h"

void SkillChoice::change(bool bomb, bool fire, bool rainbow) {
    const std::array<bool, kSlots> wanted{bomb, fire, rainbow};
    // Choosing the same slot again refunds and retakes one unit: 3, 4, 3.
    for (int slot = 0; slot < kSlots; ++slot) {
        if (inUse[slot]) {
            ++counts[slot];
        }
    }
    for (int slot = 0; slot < kSlots; ++slot) {
        if (wanted[slot]) {
            --counts[slot];
        }
    }
    inUse = wanted;
}

int SkillChoice::chosen() const {
    for (int slot = 0; slot < kSlots; ++slot) {
        if (inUse[slot]) {
            return slot;
        }
    }
    return kNone;
}
