#include "menus/CoinsShowTarget.h"

#include <algorithm>

CoinsShowTarget::CoinsShowTarget() {
    listed().push_back(this);
}

CoinsShowTarget::~CoinsShowTarget() {
    std::vector<CoinsShowTarget*>& targets = listed();
    targets.erase(std::remove(targets.begin(), targets.end(), this), targets.end());
}

void CoinsShowTarget::refreshAllShowing() {
    // A refresh may make or free targets: walk a copy and skip the ones gone.
    const std::vector<CoinsShowTarget*> targets = listed();
    for (CoinsShowTarget* target : targets) {
        const std::vector<CoinsShowTarget*>& now = listed();
        if (std::find(now.begin(), now.end(), target) != now.end() && target->isShowingCoins()) {
            target->flushShow(nullptr);
        }
    }
}

std::vector<CoinsShowTarget*>& CoinsShowTarget::listed() {
    static std::vector<CoinsShowTarget*> targets;
    return targets;
}
