#pragma once
// A menu: a layer whose children are MenuItems. A finger that goes down on an
// enabled, visible item starts tracking (the menu claims and swallows the
// touch) and selects that item; while the finger moves the item under it is
// selected and the one it left is unselected (none when it is over no item);
// on release the item under the finger, if any, is unselected and activated.
// A cancelled touch only unselects. Touches that begin on no item are not
// claimed. One finger at a time.
//
// Touch priority: setTouchPriority (0 by default; lower numbers are served
// first). A subclass may take over onTouchEnded (for example to activate only
// when the finger did not drag): it reads getState() and getSelectedItem()
// and ends the tracking with finishTracking(), or with
// finishTrackingAndActivate() to activate the selected item.
//
// create() returns an autoreleased menu; it retains its items as children.

#include "core/Layer.h"

#include <vector>

namespace engine {

class MenuItem;

class Menu : public Layer {
public:
    enum class State { Waiting, TrackingTouch };

    static Menu* create();
    static Menu* createWithItems(const std::vector<MenuItem*>& items);
    ~Menu() override;
    const char* getClassName() const override { return "Menu"; }

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    State getState() const { return m_state; }
    /// The item under the tracked finger; null when none.
    MenuItem* getSelectedItem() const { return m_selectedItem; }

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;

protected:
    bool init() override;
    /// The topmost enabled, visible item under the touch; null for none, and
    /// while the menu or a parent of it is hidden.
    MenuItem* itemForTouch(Touch* touch) const;
    /// Unselects and forgets the selected item and goes back to Waiting.
    void finishTracking();
    /// finishTracking, then activates the item that was selected (if any),
    /// which the call-back may remove along with the menu.
    void finishTrackingAndActivate();

private:
    void select(MenuItem* item);

    bool m_enabled = true;
    State m_state = State::Waiting;
    MenuItem* m_selectedItem = nullptr; ///< retained while selected
};

} // namespace engine
