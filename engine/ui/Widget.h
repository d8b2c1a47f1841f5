#pragma once
// The base of every UI widget: a node with the state a dialog asks of its
// controls (enabled, bright, touch-enabled, highlighted while pressed) and a
// touch listener that hears began, moved, ended (released inside) and
// cancelled (released outside, or taken away). Widgets do not register with
// the touch dispatcher themselves: a WidgetContainer finds the widget under
// the finger and forwards the touch to it.
//
// A widget draws through "renderer" children (sprites, labels, colour
// rectangles) that it creates and owns; they sit below every other child and
// are not widgets, so lookups by name and touch searches never see them.
//
// Size: a widget that shows a picture takes the picture's size while it keeps
// the picture size (the default); otherwise, and for widgets without a
// picture, it takes the size given with setSize. The anchor defaults to the
// centre.
//
// create() returns an autoreleased widget; a parent retains its children.

#include "core/Node.h"
#include "events/Touch.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class WidgetPicture;

class Widget : public Node {
public:
    using TouchEventListener = std::function<void(Widget* sender, TouchPhase type)>;

    static Widget* create();
    Widget();
    ~Widget() override;
    const char* getClassName() const override { return "Widget"; }

    // State ---------------------------------------------------------------
    bool isTouchEnabled() const { return m_touchEnabled; }
    void setTouchEnabled(bool enabled) { m_touchEnabled = enabled; }
    /// A disabled widget takes no touches and shows its disabled look.
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    /// A widget that is not bright shows its disabled look but still takes touches.
    bool isBright() const { return m_bright; }
    void setBright(bool bright);
    /// True while a finger that went down on the widget is inside it.
    bool isHighlighted() const { return m_highlighted; }
    /// On the stage, visible with every ancestor, enabled and touch-enabled.
    bool canTakeTouch() const;

    /// Replaces the touch listener (an empty function removes it).
    void addTouchEventListener(TouchEventListener listener) { m_listener = std::move(listener); }

    // Size ----------------------------------------------------------------
    bool isKeepPictureSize() const { return m_keepPictureSize; }
    void setKeepPictureSize(bool keep);
    /// The size used when the widget has no picture or does not keep its size.
    void setSize(const Size& size);
    void setContentSize(const Size& size) override;
    void setColor(const Color3B& color) override;

    // Touches (called by the WidgetContainer) --------------------------------
    /// True when the world point is inside the widget.
    virtual bool hitTest(const Vec2& worldPoint) const;
    bool isTracking() const { return m_tracking; }
    void touchBegan(const Vec2& worldPoint);
    void touchMoved(const Vec2& worldPoint);
    /// Ended when released inside while the widget can still take touches, else cancelled.
    void touchEnded(const Vec2& worldPoint);
    void touchCancelled();
    /// Forgets a touch without any event (the container left the stage).
    void abandonTouch();

    // Layout animations (set on the root of a tree built from a layout file) --
    const std::string& getLayoutFileName() const { return m_layoutFileName; }
    void setLayoutFileName(const std::string& fileName) { m_layoutFileName = fileName; }
    /// On a tree root, also stops the tree's layout animations.
    void cleanup() override;

protected:
    bool init() override;

    /// The highlighted, enabled or bright state changed: show the right pictures.
    virtual void onPressStateChanged() {}
    /// The content size changed: lay out the renderer nodes.
    virtual void onSizeChanged() {}
    /// Size of the picture that sets the widget's size; (0, 0) when there is none.
    virtual Size pictureSize() const { return Size(); }
    /// A finger went down or moved, in the widget's own space.
    virtual void onTouchAt(const Vec2& localPoint) { (void)localPoint; }
    /// The finger was released inside: runs before the Ended event.
    virtual void onReleasedInside() {}

    /// Adds a drawing node owned by this widget, below every other child. A
    /// tinted renderer takes the widget's colour.
    void addRenderer(Node* renderer, bool tinted = true);
    /// Removes a node added with addRenderer.
    void removeRenderer(Node* renderer);
    /// Content size from the picture or the custom size, per keep-picture-size.
    void refreshSize();
    bool showsDisabledLook() const { return !m_enabled || !m_bright; }
    /// Shows one picture of a control and hides the other two: disabled in the
    /// disabled look, pressed while highlighted, else normal, which also stands
    /// in for a look without its picture.
    void showPictureForLook(WidgetPicture* normal, WidgetPicture* pressed,
                            WidgetPicture* disabled) const;

private:
    void setHighlighted(bool highlighted);
    void sendTouchEvent(TouchPhase type);

    bool m_touchEnabled = false;
    bool m_enabled = true;
    bool m_bright = true;
    bool m_highlighted = false;
    bool m_tracking = false;
    bool m_keepPictureSize = true;
    Size m_customSize;
    TouchEventListener m_listener;
    std::vector<Node*> m_tintedRenderers; ///< children, owned through the child list
    std::string m_layoutFileName;         ///< non-empty on a tree root built from a layout file
};

} // namespace engine
