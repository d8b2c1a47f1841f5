#pragma once
// Turns a widget description into a new widget tree. Pictures and fonts are
// looked up as the widgets are made: a missing picture shows nothing (the
// texture cache logs it), a missing font falls back to the default font.

namespace engine {

class Widget;
struct WidgetDescription;

class WidgetBuilder {
public:
    /// A new autoreleased tree; never null.
    static Widget* build(const WidgetDescription& description);
};

} // namespace engine
