/*
 * Finds the widget under a finger and hands it the rest of that touch. onTouchBegan picks it
 * through widgetAt and stores it, retained, in m_tracked under the touch id; moves look it up
 * there, while an end or a cancel takes it out first. Leaving the stage or being destroyed empties
 * the map through dropAllTracked, which also does the matching releases.
 */
#include "ui/WidgetContainer.h"

#include "ui/NodeVisibility.h"
#include "ui/Widget.h"
#include "ui/WidgetLookup.h"

namespace engine {

namespace {

/// The topmost widget under the point in a visible subtree: the reverse of
/// Node::visit's order (children at z >= 0 last to first, the node, then
/// children at z < 0 last to first).
Widget* topmostWidgetAt(Node* node, const Vec2& worldPoint) {
    if (!node->isVisible()) {
        return nullptr;
    }
    const auto& children = node->getChildren();
    size_t firstAbove = 0;
    // Counts on the children being sorted by z order. With z values -2, -1, 0, 3 firstAbove
    // becomes 2: indexes 3 and 2 are tried first, then the node, then 1 and 0.
    while (firstAbove < children.size() && children[firstAbove]->getZOrder() < 0) {
        ++firstAbove;
    }
    for (size_t i = children.size(); i > firstAbove; --i) {
        if (Widget* found = topmostWidgetAt(children[i - 1], worldPoint)) {
            return found;
        }
    }
    auto* widget = dynamic_cast<Widget*>(node);
    // A widget that already follows a finger is passed over, so a second finger on it can reach a
    // widget beneath.
    if (widget && !widget->isTracking() && widget->isEnabled() && widget->isTouchEnabled() &&
        widget->hitTest(worldPoint)) {
        return widget;
    }
    for (size_t i = firstAbove; i > 0; --i) {
        if (Widget* found = topmostWidgetAt(children[i - 1], worldPoint)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

WidgetContainer* WidgetContainer::create() {
    auto* node = new WidgetContainer();
    return autoreleaseCreated(node, node->init());
}

WidgetContainer::~WidgetContainer() {
    dropAllTracked();
}

bool WidgetContainer::init() {
    if (!Layer::init()) {
        return false;
    }
    setTouchEnabled(true);
    setSwallowsTouches(true);
    return true;
}

void WidgetContainer::addWidget(Widget* widget) {
    addChild(widget);
}

Widget* WidgetContainer::getWidgetByName(const std::string& name) {
    return seekWidgetByName(this, name);
}

Widget* WidgetContainer::widgetAt(const Vec2& worldPoint) const {
    // topmostWidgetAt checks visibility only from its node downwards, so hidden parents of the
    // container are ruled out here.
    if (!isShownWithAncestors(this)) {
        return nullptr;
    }
    for (size_t i = getChildren().size(); i > 0; --i) {
        if (Widget* found = topmostWidgetAt(getChildren()[i - 1], worldPoint)) {
            return found;
        }
    }
    return nullptr;
}

bool WidgetContainer::onTouchBegan(Touch* touch) {
    // A second begin with an id still in the map is refused; storing over the entry would lose a
    // retained widget.
    if (m_tracked.count(touch->getID())) {
        return false;
    }
    Widget* widget = widgetAt(touch->getLocation());
    if (!widget) {
        return false;
    }
    widget->retain();
    m_tracked[touch->getID()] = widget;
    widget->touchBegan(touch->getLocation());
    return true;
}

void WidgetContainer::onTouchMoved(Touch* touch) {
    auto found = m_tracked.find(touch->getID());
    if (found != m_tracked.end()) {
        Widget* widget = found->second;
        widget->retain(); // the listener may end the touch by removing the container
        widget->touchMoved(touch->getLocation());
        widget->release();
    }
}

void WidgetContainer::onTouchEnded(Touch* touch) {
    // The entry leaves the map before the widget hears of the end. If its listener removes the
    // container, dropAllTracked no longer finds this widget, and the map's reference is released
    // only here.
    if (Widget* widget = takeTracked(touch)) {
        widget->touchEnded(touch->getLocation());
        widget->release();
    }
}

void WidgetContainer::onTouchCancelled(Touch* touch) {
    if (Widget* widget = takeTracked(touch)) {
        widget->touchCancelled();
        widget->release();
    }
}

Widget* WidgetContainer::takeTracked(Touch* touch) {
    auto found = m_tracked.find(touch->getID());
    if (found == m_tracked.end()) {
        return nullptr;
    }
    Widget* widget = found->second;
    m_tracked.erase(found);
    return widget;
}

void WidgetContainer::onExit() {
    dropAllTracked();
    Layer::onExit();
}

void WidgetContainer::dropAllTracked() {
    std::map<int, Widget*> tracked;
    // The loop runs over a local copy, so a call that comes back here through abandonTouch or
    // release finds an empty map.
    tracked.swap(m_tracked);
    for (auto& entry : tracked) {
        entry.second->abandonTouch();
        entry.second->release();
    }
}

} // namespace engine
