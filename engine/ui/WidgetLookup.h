#pragma once
// Finding widgets in a tree: depth first, parents before children, children
// in draw order, the root itself included. Non-widget nodes are walked
// through but never returned. Null when nothing matches.

#include <string>

namespace engine {

class Node;
class Widget;

Widget* seekWidgetByName(Node* root, const std::string& name);
Widget* seekWidgetByTag(Node* root, int tag);

} // namespace engine
