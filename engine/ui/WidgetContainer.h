#pragma once
// The touch handler of one or more widget trees: a layer that holds the trees
// and forwards each touch to the first widget under the finger that can take
// touches (visible with all its parents, enabled, touch-enabled), topmost
// first (the reverse of the drawing order). It claims and swallows only
// touches that hit such a widget; every other touch goes on to the handlers
// after it. One widget follows one finger at a time.
//
// Like every layer it registers when it enters the stage, at its touch
// priority (setTouchPriority; 0 by default, lower numbers served first), and
// leaves the dispatcher when it leaves the stage, dropping the touches it
// follows without events. create() returns an autoreleased container.

#include "core/Layer.h"

#include <map>

namespace engine {

class Widget;

class WidgetContainer : public Layer {
public:
    static WidgetContainer* create();
    ~WidgetContainer() override;
    const char* getClassName() const override { return "WidgetContainer"; }

    /// Adds a widget tree (retained as a child).
    void addWidget(Widget* widget);
    /// The first widget of that name in any tree of the container.
    Widget* getWidgetByName(const std::string& name);

    /// The widget that would take a touch at a world point; null for none.
    Widget* widgetAt(const Vec2& worldPoint) const;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;

protected:
    bool init() override;

private:
    /// Removes the widget that follows a touch from the map; the caller releases it.
    Widget* takeTracked(Touch* touch);
    void dropAllTracked();

    std::map<int, Widget*> m_tracked; ///< by touch id; retained while followed
};

} // namespace engine
