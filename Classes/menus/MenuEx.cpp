/*
 * Remembers where a touch starts and judges the release against that one point, so a finger that
 * wanders off and comes back still counts as a press.
 */
#include "menus/MenuEx.h"

#include "core/Log.h"
#include "events/Touch.h"

#include <cmath>

MenuEx* MenuEx::create() {
    auto* created = new MenuEx();
    return engine::autoreleaseCreated(created, created->init());
}

bool MenuEx::onTouchBegan(engine::Touch* touch) {
    m_startPoint = touch->getLocation();
    return engine::Menu::onTouchBegan(touch);
}

void MenuEx::onTouchEnded(engine::Touch* touch) {
    if (getState() != State::TrackingTouch) {
        engine::log("MenuEx: [Menu ccTouchEnded] -- invalid state");
        finishTracking();
        return;
    }
    const engine::Vec2 end = touch->getLocation();
    // The limit itself counts as a drag: from (100, 100) a release at (119, 105) activates, one at
    // (120, 100) does not.
    const bool dragged = std::fabs(end.x - m_startPoint.x) >= kDragLimit ||
                         std::fabs(end.y - m_startPoint.y) >= kDragLimit;
    if (getSelectedItem() && !dragged) {
        finishTrackingAndActivate();
    } else {
        finishTracking();
    }
}
