/*
 * Scrolls a container node vertically by drag, glide and bounce. Touch handlers move the container
 * at once and add up the travel; update() turns that travel into a speed while the finger is down
 * and, after the release, runs the motion that startMotionAfterRelease chose. Each offset change
 * passes through setContentOffset, which tells the subclass and then the delegate. Offsets are
 * checked against the two ends by distanceBeyondEnds, which decides when movement slows and when a
 * bounce is due.
 */
#include "ui/ScrollView.h"

#include "render/Renderer.h"
#include "ui/LayoutAnimation.h"
#include "ui/NodeTouchArea.h"
#include "ui/NodeVisibility.h"
#include "ui/ScrollViewDelegate.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kDragThreshold = 10.0f;   ///< finger travel that makes a touch a drag
constexpr float kGlideFriction = 3.0f;    ///< speed lost per second: v *= e^(-k t)
constexpr float kBeyondFriction = 25.0f;  ///< the same past an end
constexpr float kStopSpeed = 10.0f;       ///< below this a glide ends
constexpr float kBounceDuration = 0.25f;  ///< seconds to pull back to an end
constexpr float kMaxOvershoot = 0.25f;    ///< of the view height, past an end
constexpr float kBeyondDragFactor = 0.5f; ///< drag speed past an end

} // namespace

ScrollView* ScrollView::create(const Size& viewSize) {
    auto* view = new ScrollView();
    return autoreleaseCreated(view, view->initWithViewSize(viewSize));
}

bool ScrollView::initWithViewSize(const Size& viewSize) {
    if (!Layer::init()) {
        return false;
    }
    setContentSize(viewSize);
    m_container = Node::create();
    m_container->setAnchorPoint(Vec2(0, 0));
    addChild(m_container);
    setTouchEnabled(true);
    setSwallowsTouches(false);
    // Speed measuring, glide and bounce all happen in update(), so without this the content would
    // stop dead on release.
    scheduleUpdate();
    return true;
}

ScrollView::~ScrollView() {
    if (m_touch) {
        m_touch->release();
    }
}

void ScrollView::setViewSize(const Size& size) {
    setContentSize(size);
    onScrolled();
}

void ScrollView::setContainerSize(const Size& size) {
    m_container->setContentSize(size);
}

const Size& ScrollView::getContainerSize() const {
    return m_container->getContentSize();
}

Vec2 ScrollView::getContentOffset() const {
    return m_container->getPosition();
}

float ScrollView::getMinOffsetY() const {
    // A view 300 high with a container of 1000 gives -700, so offsets run from -700 to 0. A
    // container of 200 gives 100 here and also as the maximum.
    return getViewSize().height - getContainerSize().height;
}

float ScrollView::getMaxOffsetY() const {
    // A container shorter than the view has one place: its top at the view's top.
    return std::max(0.0f, getMinOffsetY());
}

void ScrollView::setContentOffset(const Vec2& offset) {
    m_motion = Motion::None;
    m_velocity = 0;
    m_container->setPosition(offset);
    onScrolled();
    if (m_delegate) {
        m_delegate->scrollViewDidScroll(this);
    }
}

// Moves the content for a drag or a running motion. setContentOffset clears the motion and the
// speed, so both are saved before it and put back after it.
void ScrollView::moveTo(float offsetY) {
    Motion motion = m_motion;
    float velocity = m_velocity;
    setContentOffset(Vec2(getContentOffset().x, offsetY));
    m_motion = motion;
    m_velocity = velocity;
}

// Signed distance past the nearer end, 0 between them. With ends -700 and 0, an offset of -720
// gives -20 and 30 gives 30; subtracting the result always lands on the end.
float ScrollView::distanceBeyondEnds(float offsetY) const {
    if (offsetY < getMinOffsetY()) {
        return offsetY - getMinOffsetY();
    }
    if (offsetY > getMaxOffsetY()) {
        return offsetY - getMaxOffsetY();
    }
    return 0;
}

bool ScrollView::onTouchBegan(Touch* touch) {
    // A second finger is refused while one is tracked.
    if (m_touch || !isShownWithAncestors(this)) {
        return false;
    }
    if (!contentContainsWorldPoint(*this, touch->getLocation())) {
        return false; // the view size is the content size
    }
    touch->retain();
    m_touch = touch;
    m_touchMoved = false;
    m_dragThisFrame = 0;
    // Putting a finger down stops a glide or bounce where it is.
    m_velocity = 0;
    m_motion = Motion::None;
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (touch != m_touch) {
        return;
    }
    // Once set, the flag stays until the next touch, so a finger that drags away and comes back is
    // not a tap. The content follows the finger even before the threshold is reached.
    if (!m_touchMoved &&
        std::fabs(touch->getLocation().y - touch->getStartLocation().y) >= kDragThreshold) {
        m_touchMoved = true;
    }
    float dy = touch->getDelta().y;
    float offsetY = getContentOffset().y;
    if (distanceBeyondEnds(offsetY) != 0) {
        dy *= kBeyondDragFactor;
    }
    // Counts the travel after the slowdown, so the release speed matches how fast the content
    // moved, not the finger.
    m_dragThisFrame += dy;
    moveTo(offsetY + dy);
}

void ScrollView::onTouchEnded(Touch* touch) {
    if (touch == m_touch) {
        releaseTouch(!m_touchMoved);
    }
}

void ScrollView::onTouchCancelled(Touch* touch) {
    if (touch == m_touch) {
        releaseTouch(false);
    }
}

void ScrollView::releaseTouch(bool tapped) {
    // The member is cleared first so that onTapped already finds the drag over; the local pointer
    // keeps the reference until the location has been read.
    Touch* touch = m_touch;
    m_touch = nullptr;
    startMotionAfterRelease();
    if (tapped) {
        onTapped(touch->getLocation());
    }
    touch->release();
}

void ScrollView::onExit() {
    if (m_touch) {
        m_touch->release();
        m_touch = nullptr;
    }
    m_motion = Motion::None;
    Layer::onExit();
}

void ScrollView::startMotionAfterRelease() {
    // The speed comes from the last update() during the touch. One too slow to glide goes straight
    // to the bounce check.
    if (std::fabs(m_velocity) >= kStopSpeed) {
        m_motion = Motion::Gliding;
    } else {
        startBounceIfBeyond();
    }
}

void ScrollView::startBounceIfBeyond() {
    float offsetY = getContentOffset().y;
    float beyond = distanceBeyondEnds(offsetY);
    m_velocity = 0;
    if (beyond == 0) {
        m_motion = Motion::None;
        return;
    }
    m_motion = Motion::Bouncing;
    m_bounceFrom = offsetY;
    // With the maximum at 0, an offset of 40 is 40 beyond and bounces to 0; with the minimum at
    // -700, -720 bounces to -700.
    m_bounceTo = offsetY - beyond;
    m_bounceElapsed = 0;
}

void ScrollView::update(float dt) {
    if (m_touch) {
        // The speed of the last frame's drag carries on after the release.
        if (dt > 0) {
            // 8 units in a frame of 0.016 s give 500 units per second. A frame without movement
            // gives 0, so a finger that rests before lifting starts no glide.
            m_velocity = m_dragThisFrame / dt;
        }
        m_dragThisFrame = 0;
        return;
    }
    if (m_motion == Motion::Gliding) {
        float offsetY = getContentOffset().y + m_velocity * dt;
        float beyond = distanceBeyondEnds(offsetY);
        float limit = getViewSize().height * kMaxOvershoot;
        // Holds a fast glide at a quarter of the view height past the end. For a view of 400 the
        // limit is 100: an offset 130 beyond is moved back by 30 and the speed is dropped, which
        // leads to the bounce below.
        if (std::fabs(beyond) > limit) {
            offsetY -= beyond - (beyond > 0 ? limit : -limit);
            m_velocity = 0;
        }
        // Exponential decay makes the loss of speed depend on elapsed time, not on the frame rate:
        // within the ends, 500 falls to about 25 in one second.
        m_velocity *= std::exp(-(beyond != 0 ? kBeyondFriction : kGlideFriction) * dt);
        moveTo(offsetY);
        // Has to follow moveTo: the bounce starts from the new offset, and moveTo would put the
        // old motion and speed back over it.
        if (std::fabs(m_velocity) < kStopSpeed) {
            startBounceIfBeyond();
        }
    } else if (m_motion == Motion::Bouncing) {
        m_bounceElapsed += dt;
        float u = std::min(1.0f, m_bounceElapsed / kBounceDuration);
        float eased = applyEasing(Easing::SineOut, u);
        // Worked out from the fixed start and end each frame, so rounding errors do not add up.
        // The time share is capped at 1, so a long frame cannot carry the content past its target.
        moveTo(m_bounceFrom + (m_bounceTo - m_bounceFrom) * eased);
        if (u >= 1.0f) {
            m_motion = Motion::None;
        }
    }
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (!isVisible()) {
        return;
    }
    AffineTransform world = parentTransform.concat(nodeToParentTransform());
    const Size& view = getViewSize();
    // The clip needs the view's own world transform, while Layer::visit gets the parent's, just as
    // this method did. Each push needs its pop, or the clip would stay on for whatever is drawn
    // next.
    renderer.pushClip(transformedBounds(world, Rect(0, 0, view.width, view.height)));
    Layer::visit(renderer, parentTransform);
    renderer.popClip();
}

} // namespace engine
