#pragma once
// The shared build of every dialog: an optional dim backdrop, a widget
// container holding the tree of one layout file, buttons found by name and
// tagged, press feedback by scaling, the layout's named animations, the busy
// flag that shuts out presses once a dialog is closing, and the notifications
// it observes (dropped when it leaves the stage).
//
// A dialog takes every touch that begins inside it (its container swallows
// them, whatever widget is under the finger) and blocks what is under it.
//
// Subclasses are made by their own create(); a dialog ends by removing itself
// from its parent, which frees it.

#include "core/Layer.h"
#include "events/Touch.h"
#include "events/NotificationCenter.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class LayerColor;
class Widget;
class WidgetContainer;
} // namespace engine

class DialogLayer : public engine::Layer {
public:
    using ButtonHandler = std::function<void(engine::Widget* sender, engine::TouchPhase phase)>;

    static constexpr int kBackdropOpacity = 200;
    static constexpr int kLightBackdropOpacity = 50;
    static constexpr float kPressedScale = 0.8f;

    bool isBusy() const { return m_busy; }
    void setBusy(bool busy) { m_busy = busy; }

    /// The loaded tree's root; null before a successful build.
    engine::Widget* getRootWidget() const { return m_root; }
    engine::WidgetContainer* getWidgetContainer() const { return m_container; }
    /// The layout's file name without folder, as its animations are named.
    const std::string& getLayoutFileName() const { return m_layoutFileName; }

    void onExit() override;

protected:
    DialogLayer();

    /// Adds a black backdrop of that opacity over the window as a child.
    engine::LayerColor* addBackdrop(int opacity, int tag = -1);
    /// Loads the layout into a new widget container added at that z-order;
    /// false (logged) when the file cannot be loaded.
    bool loadLayout(const std::string& path, int zOrder, int touchPriority = 0);
    /// The button of that name with its tag and handler; null (logged) when missing.
    engine::Button* bindButton(const std::string& name, int tag, ButtonHandler handler);

    /// Plays a named animation of this dialog's layout; false when missing.
    bool playLayoutAnimation(const std::string& name, std::function<void()> completion = {});
    void stopLayoutAnimation(const std::string& name);

    /// Scales a widget to `scale` over `duration` (stopping its earlier scaling).
    static void scaleWidget(engine::Node* widget, float scale, float duration);
    /// Scales back over `duration`, then runs `then` (while this dialog lives).
    void scaleThen(engine::Node* widget, float scale, float duration, std::function<void()> then);

    void observe(const std::string& name, engine::NotificationCenter::Callback callback);
    void stopObserving(const std::string& name);
    static void post(const std::string& name);

    static void playEffect(const char* name);
    static void setButtonEnabled(engine::Widget* button, bool enabled);

    /// Removes this dialog from its parent (with clean-up).
    void removeSelf();

private:
    bool m_busy = false;
    engine::WidgetContainer* m_container = nullptr; ///< child
    engine::Widget* m_root = nullptr;               ///< owned by the container
    std::string m_layoutFileName;
};
