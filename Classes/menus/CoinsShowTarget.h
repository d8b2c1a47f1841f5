#pragma once
// Something that shows the player's coins: the level map, the free-coins offer,
// the in-game layer. Each is listed from its construction to its destruction;
// when a coins reward arrives the popup refreshes those on stage
// (refreshAllShowing), in the order they were made. The list never owns them.

#include "core/LiveInstances.h"

namespace engine {
class Ref;
}

class CoinsShowTarget : public engine::LiveInstances<CoinsShowTarget> {
public:
    /// Shows the coins again (with the screen's coins effect, where it has one).
    virtual void flushShow(engine::Ref* sender) = 0;
    /// True while it is on stage.
    virtual bool isShowingCoins() const = 0;

    /// Refreshes every target on stage.
    static void refreshAllShowing();

protected:
    CoinsShowTarget() = default;
    virtual ~CoinsShowTarget() = default;
};
