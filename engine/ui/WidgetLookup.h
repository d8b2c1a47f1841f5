#pragma once
// Finding widgets in a tree: depth first, parents before children, children
// in draw order, the root itself included. Non-widget nodes are walked
// through but never returned. Null when nothing matches.
//
// findWidget<T> is the lookup the game uses for the widgets it needs: a
// missing name or a widget of another kind answers null and writes one log
// line naming the layout and the widget, so a content fault shows at once.

#include "core/Log.h"
#include "ui/Widget.h"

#include <string>

namespace engine {

class Node;

Widget* seekWidgetByName(Node* root, const std::string& name);
Widget* seekWidgetByTag(Node* root, int tag);

/// The layout file name of the tree that holds `node` (its nearest root built
/// from a layout file), or "(no layout)".
std::string layoutNameOf(Node* node);

/// What a caller needs of a widget it finds by name.
enum class WidgetKind {
    Any,
    AnyLabel,
    Panel,
    Button,
    ImageView,
    CheckBox,
    Slider,
    LoadingBar,
    AtlasLabel,
    TextLabel
};

/// A name a layer finds in its layout: the tables of these are what the
/// layer looks up and what its layout is checked against.
struct WidgetName {
    const char* name;
    WidgetKind kind;
};

/// The widget called `name` under `root` when it is a T; else null and one log line.
template <typename T> T* findWidget(Node* root, const std::string& name) {
    Widget* widget = seekWidgetByName(root, name);
    if (!widget) {
        log("layout %s: no widget \"%s\"", layoutNameOf(root).c_str(), name.c_str());
        return nullptr;
    }
    T* typed = dynamic_cast<T*>(widget);
    if (!typed) {
        log("layout %s: widget \"%s\" is a %s, not the kind the game needs",
            layoutNameOf(root).c_str(), name.c_str(), widget->getClassName());
    }
    return typed;
}

} // namespace engine
