#pragma once
// The shared build of every dialog: an optional dim backdrop, a widget
// container holding the tree of one layout file, buttons found by name and
// tagged, press feedback by scaling, the layout's named animations, the busy
// flag that shuts out presses once a dialog is closing, and the notifications
// it observes (all dropped when it leaves the stage).
//
// A dialog takes every touch that begins while its widget tree is shown,
// whatever is under the finger, so nothing below it reacts; setBlocksTouches
// (false) lets touches that miss its widgets through.
//
// Subclasses are made by their own create(); a dialog ends by removing itself
// from its parent, which frees it.

#include "progress/ScreenAnchors.h"

#include "core/Layer.h"
#include "events/NotificationCenter.h"
#include "events/Touch.h"
#include "ui/WidgetLookup.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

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
    static constexpr float kPressedFactor = 0.8f;
    static constexpr float kQuickScaleTime = 0.03f;
    static constexpr float kSlowScaleTime = 0.1f;
    /// The layout animations a dialog opens and closes with.
    static constexpr const char* kOpenAnimation = "Add";
    static constexpr const char* kCloseAnimation = "Remove";

    bool isBusy() const { return m_busy; }
    void setBusy(bool busy) { m_busy = busy; }

    /// The loaded tree's root; null before a successful build.
    engine::Widget* getRootWidget() const { return m_root; }
    engine::WidgetContainer* getWidgetContainer() const { return m_container; }
    /// The layout's file name without folder, as its animations are named.
    const std::string& getLayoutFileName() const { return m_layoutFileName; }

    /// Whether touches that miss every widget are taken too (true by default).
    void setBlocksTouches(bool blocks);

    /// Stretches the backdrops over the whole visible area, wherever the dialog's parent stands.
    void onEnter() override;
    void onExit() override;
    /// The backdrops cover the new visible area, the layout moves with the
    /// play column and whatever else the dialog kept follows its edges.
    void onVisibleSizeChanged() override;

protected:
    DialogLayer() = default;

    /// Adds a black backdrop of that opacity over the visible area as a child
    /// (also the side bars around a centred play column).
    engine::LayerColor* addBackdrop(int opacity, int tag = engine::Node::kInvalidTag);
    /// Loads the layout into a new widget container added at that z-order and
    /// moved right by the play column's offset; false (logged) when the file
    /// cannot be loaded.
    bool loadLayout(const std::string& path, int zOrder, int touchPriority = 0);
    /// The widget of that name in this dialog's tree when it is a T, else null (logged).
    template <typename T> T* widget(const std::string& name) const;
    /// The button of that name with its tag and handler; its scale now is its
    /// resting scale. Null (logged) when missing.
    engine::Button* bindButton(const std::string& name, int tag, ButtonHandler handler);

    /// The press feedback of a bound widget: pressed (kPressedFactor of its
    /// resting scale unless set) and back to rest, each over `duration`.
    void pressWidget(engine::Widget* widget, float duration);
    void releaseWidget(engine::Widget* widget, float duration);
    /// Back to rest over `duration`, then `then` (dropped if the dialog goes first).
    void releaseWidgetThen(engine::Widget* widget, float duration, std::function<void()> then);
    void setPressScales(engine::Widget* widget, float resting, float pressed);
    /// The press feedback of every dialog: pressed at Began, back to rest at
    /// Cancelled, nothing at Moved; at Ended `ended` runs (and gives its own release).
    void pressFeedback(engine::Widget* widget, engine::TouchPhase phase, float duration,
                       const std::function<void()>& ended);
    /// Feedback, then at Ended: `sound` (none when null), back to rest, then
    /// `dispatch` with the widget.
    void pressThenDispatch(engine::Widget* widget, engine::TouchPhase phase, float duration,
                           const char* sound, std::function<void(engine::Widget*)> dispatch);
    float restingScale(engine::Widget* widget) const;

    /// Plays a named animation of this dialog's layout with its completion;
    /// when the layout lacks it (logged) the completion runs at once and the
    /// answer is false.
    bool playLayoutAnimation(const std::string& name, std::function<void()> completion = {});
    void stopLayoutAnimation(const std::string& name);

    void observe(const std::string& name, std::function<void(engine::Ref*)> callback);
    void stopObserving(const std::string& name);
    static void post(const std::string& name);

    static void playEffect(const char* name);
    /// Enabled and bright together (a disabled button shows its disabled look).
    static void setButtonEnabled(engine::Widget* button, bool enabled);

    /// Removes this dialog from its parent (with clean-up); it dies at the end of the frame.
    void removeSelf();

    /// What follows the visible area's edges when it changes size (the
    /// layout's container is kept with the play column already).
    ScreenAnchors& anchors() { return m_anchors; }

private:
    static void scaleWidget(engine::Widget* widget, float scale, float duration,
                            std::function<void()> then);
    void coverVisibleArea();

    struct PressScales {
        float resting = 1.0f;
        float pressed = kPressedFactor;
    };

    bool m_busy = false;
    engine::WidgetContainer* m_container = nullptr; ///< child
    engine::Widget* m_root = nullptr;               ///< owned by the container
    std::string m_layoutFileName;
    std::map<const engine::Widget*, PressScales> m_pressScales;
    std::vector<engine::LayerColor*> m_backdrops; ///< children
    ScreenAnchors m_anchors;
};

template <typename T> T* DialogLayer::widget(const std::string& name) const {
    return m_root ? engine::findWidget<T>(m_root, name) : nullptr;
}
