/*
 * Tracks one finger over the menu's items and activates the item it is released on. Touch handlers
 * find the item with itemForTouch and pass it to select, which moves the selection and its
 * reference from the old item to the new one. The state goes from Waiting to TrackingTouch on an
 * accepted touch and back through finishTracking, on release, on cancel and when the menu leaves
 * the scene.
 */
#include "ui/Menu.h"

#include "ui/MenuItem.h"
#include "ui/NodeVisibility.h"

namespace engine {

Menu* Menu::create() {
    auto* node = new Menu();
    return autoreleaseCreated(node, node->init());
}

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
    Menu* menu = create();
    for (MenuItem* item : items) {
        menu->addChild(item);
    }
    return menu;
}

Menu::~Menu() {
    if (m_selectedItem) {
        m_selectedItem->release();
    }
}

bool Menu::init() {
    if (!Layer::init()) {
        return false;
    }
    setTouchEnabled(true);
    setSwallowsTouches(true);
    return true;
}

MenuItem* Menu::itemForTouch(Touch* touch) const {
    // Also while tracking: a menu hidden under a finger activates nothing on release.
    if (!isShownWithAncestors(this)) {
        return nullptr;
    }
    const auto& children = getChildren();
    // Goes from the last child to the first, so where items overlap the later one gets the touch.
    for (size_t i = children.size(); i > 0; --i) {
        auto* item = dynamic_cast<MenuItem*>(children[i - 1]);
        if (item && item->isVisible() && item->isEnabled() &&
            item->containsWorldPoint(touch->getLocation())) {
            return item;
        }
    }
    return nullptr;
}

void Menu::select(MenuItem* item) {
    if (item == m_selectedItem) {
        return;
    }
    // The member changes before either item is told, so selected() and unselected() already see
    // the new selection. The old item's reference is dropped last, after its final call.
    MenuItem* previous = m_selectedItem;
    m_selectedItem = item;
    if (item) {
        item->retain();
        item->selected();
    }
    if (previous) {
        previous->unselected();
        previous->release();
    }
}

bool Menu::onTouchBegan(Touch* touch) {
    if (m_state != State::Waiting || !m_enabled) {
        return false;
    }
    MenuItem* item = itemForTouch(touch);
    if (!item) {
        return false;
    }
    m_state = State::TrackingTouch;
    select(item);
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (m_state == State::TrackingTouch) {
        select(itemForTouch(touch));
    }
}

void Menu::onTouchEnded(Touch* touch) {
    if (m_state != State::TrackingTouch) {
        return;
    }
    select(itemForTouch(touch));
    finishTrackingAndActivate();
}

void Menu::onTouchCancelled(Touch*) {
    finishTracking();
}

void Menu::finishTracking() {
    select(nullptr);
    m_state = State::Waiting;
}

void Menu::finishTrackingAndActivate() {
    // finishTracking gives up the menu's reference to the item, so a second one has to hold it
    // until activate() has returned.
    MenuItem* item = m_selectedItem;
    if (item) {
        item->retain();
    }
    // Tracking ends before the call-back, which may remove the menu or open another one.
    finishTracking();
    if (item) {
        item->activate();
        item->release();
    }
}

void Menu::onExit() {
    finishTracking();
    Layer::onExit();
}

} // namespace engine
