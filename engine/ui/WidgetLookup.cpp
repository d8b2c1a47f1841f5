/*
 * Both searches share one recursive template and differ only in the test they pass, while the
 * layout name is found the other way, by climbing from a node through its parents. Nothing is
 * cached, so a result reflects the tree at the time of the call.
 */
#include "ui/WidgetLookup.h"

#include "ui/Widget.h"

namespace engine {

namespace {

template <typename Matches> Widget* seek(Node* node, const Matches& matches) {
    if (!node) {
        return nullptr;
    }
    auto* widget = dynamic_cast<Widget*>(node);
    if (widget && matches(*widget)) {
        return widget;
    }
    // The first match ends the walk, so among duplicates a match deep under an earlier child wins
    // over a later sibling.
    for (Node* child : node->getChildren()) {
        if (Widget* found = seek(child, matches)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

Widget* seekWidgetByName(Node* root, const std::string& name) {
    return seek(root, [&name](const Widget& widget) { return widget.getName() == name; });
}

Widget* seekWidgetByTag(Node* root, int tag) {
    return seek(root, [tag](const Widget& widget) { return widget.getTag() == tag; });
}

} // namespace engine

namespace engine {

std::string layoutNameOf(Node* node) {
    for (Node* at = node; at; at = at->getParent()) {
        if (auto* widget = dynamic_cast<Widget*>(at);
            widget && !widget->getLayoutFileName().empty()) {
            return widget->getLayoutFileName();
        }
    }
    return "(no layout)";
}

} // namespace engine
