#include "progress/LateResurrectionTarget.h"

#include <algorithm>

LateResurrectionTarget::LateResurrectionTarget() {
    listed().push_back(this);
}

LateResurrectionTarget::~LateResurrectionTarget() {
    std::vector<LateResurrectionTarget*>& targets = listed();
    targets.erase(std::remove(targets.begin(), targets.end(), this), targets.end());
}

LateResurrectionTarget* LateResurrectionTarget::onStage() {
    for (LateResurrectionTarget* target : listed()) {
        if (target->isOnStage()) {
            return target;
        }
    }
    return nullptr;
}

std::vector<LateResurrectionTarget*>& LateResurrectionTarget::listed() {
    static std::vector<LateResurrectionTarget*> targets;
    return targets;
}
