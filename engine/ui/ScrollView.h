#pragma once
// A vertically scrolling view: a layer of a fixed view size that shows a part
// of a taller container node, clipped to the view. The content offset is the
// container's position in the view: y = 0 shows the container's bottom at the
// view's bottom, y = view height - container height shows its top at the top.
//
// A finger that goes down inside the shown view drags the container (the view
// claims the touch but does not swallow it, so menus in the content see it
// too). Beyond either end the drag moves at half speed. On release the
// content glides on and slows down; past an end it is pulled back (the
// bounce) until the end is at the view's edge. setContentOffset moves at once,
// without animation, and does not clamp: the next drag's bounce brings an
// offset beyond the ends back.
//
// create() returns an autoreleased view. The delegate is not owned.

#include "core/Layer.h"

namespace engine {

class ScrollViewDelegate;

class ScrollView : public Layer {
public:
    static ScrollView* create(const Size& viewSize);
    const char* getClassName() const override { return "ScrollView"; }

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return getContentSize(); }
    /// The scrolled node; add content to it.
    Node* getContainer() const { return m_container; }
    void setContainerSize(const Size& size);
    const Size& getContainerSize() const;

    Vec2 getContentOffset() const;
    /// Moves the content at once (stops any glide or bounce).
    void setContentOffset(const Vec2& offset);
    /// The offsets that show the container's top and its bottom.
    float getMinOffsetY() const;
    float getMaxOffsetY() const;

    /// Virtual: a table also keeps the delegate as its table delegate.
    virtual void setDelegate(ScrollViewDelegate* delegate) { m_delegate = delegate; }
    ScrollViewDelegate* getDelegate() const { return m_delegate; }

    bool isDragging() const { return m_touch != nullptr; }
    /// True once the tracked finger has moved far enough to count as a drag.
    bool isTouchMoved() const { return m_touchMoved; }
    /// True while the content glides or bounces after a release.
    bool isScrolling() const { return m_motion != Motion::None; }

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

    ~ScrollView() override;

protected:
    bool initWithViewSize(const Size& viewSize);
    /// The offset changed; subclasses lay out their content.
    virtual void onScrolled() {}
    /// The finger went up without dragging, at a world point.
    virtual void onTapped(const Vec2& worldPoint) { (void)worldPoint; }

private:
    enum class Motion { None, Gliding, Bouncing };

    void moveTo(float offsetY);
    void releaseTouch(bool tapped);
    void startMotionAfterRelease();
    void startBounceIfBeyond();
    float distanceBeyondEnds(float offsetY) const;

    Node* m_container = nullptr; ///< child
    ScrollViewDelegate* m_delegate = nullptr;
    Touch* m_touch = nullptr; ///< retained while it drags
    bool m_touchMoved = false;
    float m_dragThisFrame = 0; ///< finger travel since the last update
    float m_velocity = 0;      ///< units per second, of the offset
    Motion m_motion = Motion::None;
    float m_bounceFrom = 0;
    float m_bounceTo = 0;
    float m_bounceElapsed = 0;
};

} // namespace engine
