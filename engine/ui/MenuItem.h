#pragma once
// An item of a Menu: a node with a content size that the menu hit-tests, a
// selected state the menu sets while a finger is on it, an enabled state and
// a call-back run when the menu activates it. A plain item draws nothing (an
// invisible tap area); MenuItemSprite shows pictures. create() returns an
// autoreleased item; the menu that holds it retains it as a child.

#include "core/Node.h"

#include <functional>

namespace engine {

class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem* sender)>;

    static MenuItem* create(Callback callback = {});
    MenuItem();
    const char* getClassName() const override { return "MenuItem"; }

    void setCallback(Callback callback) { m_callback = std::move(callback); }
    /// Runs the call-back when the item is enabled.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return m_selected; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }

    /// True when the world point is inside the item's content rectangle.
    bool containsWorldPoint(const Vec2& worldPoint) const;

private:
    Callback m_callback;
    bool m_selected = false;
    bool m_enabled = true;
};

} // namespace engine
