#pragma once
// A menu-scene screen that shows the coins and refreshes them (with its coins
// effect) when a coins reward arrives; the level map implements it. The coins
// reward popup finds it as the menu scene's child 40 and never owns it.

namespace engine {
class Ref;
}

class CoinsShowTarget {
public:
    virtual ~CoinsShowTarget() = default;
    virtual void flushShow(engine::Ref* sender) = 0;
};
