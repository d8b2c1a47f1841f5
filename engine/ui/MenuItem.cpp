/*
 * Keeps the enabled and selected flags and the call-back that a menu drives; activate() goes
 * through callListener, so the call-back may replace itself or remove the item while it runs.
 */
#include "ui/MenuItem.h"

#include "ui/ListenerCall.h"
#include "ui/NodeTouchArea.h"

namespace engine {

MenuItem* MenuItem::create(Callback callback) {
    auto* item = new MenuItem();
    item = autoreleaseCreated(item, item->init());
    item->setCallback(std::move(callback));
    return item;
}

MenuItem::MenuItem() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

void MenuItem::activate() {
    if (m_enabled) {
        callListener(this, m_callback, this);
    }
}

void MenuItem::selected() {
    m_selected = true;
}

void MenuItem::unselected() {
    m_selected = false;
}

void MenuItem::setEnabled(bool enabled) {
    m_enabled = enabled;
}

bool MenuItem::containsWorldPoint(const Vec2& worldPoint) const {
    return contentContainsWorldPoint(*this, worldPoint);
}

} // namespace engine
