/*
 * Picks the revive receiver by scanning the live list until isOnStage() holds.
 */
#include "progress/LateResurrectionTarget.h"

LateResurrectionTarget* LateResurrectionTarget::onStage() {
    for (LateResurrectionTarget* target : live()) {
        if (target->isOnStage()) {
            return target;
        }
    }
    return nullptr;
}
