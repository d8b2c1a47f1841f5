#pragma once
// Something that shows the player's coins: the level map, the free-coins offer,
// the in-game layer. Each is listed from its construction to its destruction;
// when a coins reward arrives the popup refreshes those on stage
// (refreshAllShowing), in the order they were made. The list never owns them.

#include <vector>

namespace engine {
class Ref;
}

class CoinsShowTarget {
public:
    CoinsShowTarget();
    virtual ~CoinsShowTarget();
    CoinsShowTarget(const CoinsShowTarget&) = delete;
    CoinsShowTarget& operator=(const CoinsShowTarget&) = delete;

    /// Shows the coins again (with the screen's coins effect, where it has one).
    virtual void flushShow(engine::Ref* sender) = 0;
    /// True while it is on stage.
    virtual bool isShowingCoins() const = 0;

    /// Refreshes every target on stage.
    static void refreshAllShowing();

private:
    static std::vector<CoinsShowTarget*>& listed();
};
