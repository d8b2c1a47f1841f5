#include "menus/CoinsShowTarget.h"

#include <vector>

void CoinsShowTarget::refreshAllShowing() {
    // A refresh may make or free targets: walk a copy and skip the ones gone.
    const std::vector<CoinsShowTarget*> targets = live();
    for (CoinsShowTarget* target : targets) {
        if (isLive(target) && target->isShowingCoins()) {
            target->flushShow(nullptr);
        }
    }
}
