/*
 * Holds the state, size and touch sequence that controls share, and calls virtual hooks where they
 * differ. A touch runs from touchBegan through touchMoved to one of touchEnded, touchCancelled or
 * abandonTouch, with m_tracking marking that it is still open. State setters call
 * onPressStateChanged only on a real change, while every size change passes through setContentSize
 * and so reaches onSizeChanged.
 */
#include "ui/Widget.h"

#include "ui/LayoutAnimationManager.h"
#include "ui/ListenerCall.h"
#include "ui/NodeTouchArea.h"
#include "ui/NodeVisibility.h"
#include "ui/WidgetPicture.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {
// Renderer nodes draw below every child a layout or the game adds.
constexpr int kRendererZOrder = std::numeric_limits<int>::min();
} // namespace

Widget* Widget::create() {
    auto* node = new Widget();
    return autoreleaseCreated(node, node->init());
}

Widget::Widget() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Widget::~Widget() {
    // Only widgets with a layout file name deal with the manager, and the step is skipped when no
    // manager exists.
    if (!m_layoutFileName.empty() && LayoutAnimationManager::hasInstance()) {
        LayoutAnimationManager::getInstance()->unregisterLayout(this);
    }
}

void Widget::cleanup() {
    // The animation manager holds the runs too; they would go on counting as playing.
    if (!m_layoutFileName.empty() && LayoutAnimationManager::hasInstance()) {
        LayoutAnimationManager::getInstance()->stopAnimations(this);
    }
    Node::cleanup();
}

bool Widget::init() {
    return true;
}

void Widget::setEnabled(bool enabled) {
    if (m_enabled != enabled) {
        m_enabled = enabled;
        onPressStateChanged();
    }
}

void Widget::setBright(bool bright) {
    if (m_bright != bright) {
        m_bright = bright;
        onPressStateChanged();
    }
}

bool Widget::canTakeTouch() const {
    // A widget taken off the stage mid-touch has no ancestors left to hide it.
    if (!m_enabled || !m_touchEnabled || !isRunning()) {
        return false;
    }
    return isShownWithAncestors(this);
}

void Widget::setKeepPictureSize(bool keep) {
    m_keepPictureSize = keep;
    refreshSize();
}

void Widget::setSize(const Size& size) {
    m_customSize = size;
    refreshSize();
}

void Widget::refreshSize() {
    Size picture = pictureSize();
    // Both dimensions must be positive. A kept picture of 120 by 40 gives that size; one of 0 by
    // 40 gives the custom size.
    bool fromPicture = m_keepPictureSize && picture.width > 0 && picture.height > 0;
    setContentSize(fromPicture ? picture : m_customSize);
}

// A size set here directly lasts only until the next refreshSize, which puts back the picture or
// custom size; setSize is the lasting way.
void Widget::setContentSize(const Size& size) {
    Node::setContentSize(size);
    onSizeChanged();
}

void Widget::setColor(const Color3B& color) {
    Node::setColor(color);
    for (Node* renderer : m_tintedRenderers) {
        renderer->setColor(color);
    }
}

void Widget::addRenderer(Node* renderer, bool tinted) {
    addChild(renderer, kRendererZOrder);
    if (tinted) {
        // A renderer added after setColor would otherwise keep its own colour until the next
        // change.
        renderer->setColor(getColor());
        m_tintedRenderers.push_back(renderer);
    }
}

void Widget::removeRenderer(Node* renderer) {
    // Forgotten before removeChild, which may free the node; a pointer left in the list would be
    // used by the next setColor.
    m_tintedRenderers.erase(
        std::remove(m_tintedRenderers.begin(), m_tintedRenderers.end(), renderer),
        m_tintedRenderers.end());
    removeChild(renderer);
}

void Widget::showPictureForLook(WidgetPicture* normal, WidgetPicture* pressed,
                                WidgetPicture* disabled) const {
    bool disabledShown = showsDisabledLook() && disabled->hasPicture();
    // The disabled look wins over pressed even when it has no picture: a highlighted widget that
    // is not bright then shows normal.
    bool pressedShown = !showsDisabledLook() && isHighlighted() && pressed->hasPicture();
    disabled->setVisible(disabledShown);
    pressed->setVisible(pressedShown);
    normal->setVisible(!disabledShown && !pressedShown);
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    return contentContainsWorldPoint(*this, worldPoint);
}

void Widget::setHighlighted(bool highlighted) {
    if (m_highlighted != highlighted) {
        m_highlighted = highlighted;
        onPressStateChanged();
    }
}

void Widget::sendTouchEvent(TouchPhase type) {
    callListener(this, m_listener, this, type);
}

// The hook runs before the listener, so a control has taken in the position by the time Began is
// heard. Whether the widget can take the touch is not checked here; the caller must do that.
void Widget::touchBegan(const Vec2& worldPoint) {
    m_tracking = true;
    setHighlighted(true);
    onTouchAt(convertToNodeSpace(worldPoint));
    sendTouchEvent(TouchPhase::Began);
}

void Widget::touchMoved(const Vec2& worldPoint) {
    // A widget disabled or hidden mid-touch ignores moves but stays tracked, so its listener still
    // hears the end as Cancelled.
    if (!m_tracking || !canTakeTouch()) {
        return;
    }
    // Leaving the widget only drops the highlight; the touch goes on, and coming back in lights it
    // again.
    setHighlighted(hitTest(worldPoint));
    onTouchAt(convertToNodeSpace(worldPoint));
    sendTouchEvent(TouchPhase::Moved);
}

void Widget::touchEnded(const Vec2& worldPoint) {
    if (!m_tracking) {
        return;
    }
    // Cleared before any callback, so a second end or cancel arriving from a listener does
    // nothing.
    m_tracking = false;
    bool inside = canTakeTouch() && hitTest(worldPoint);
    setHighlighted(false);
    if (inside) {
        onReleasedInside();
        sendTouchEvent(TouchPhase::Ended);
    } else {
        sendTouchEvent(TouchPhase::Cancelled);
    }
}

void Widget::touchCancelled() {
    if (!m_tracking) {
        return;
    }
    m_tracking = false;
    setHighlighted(false);
    sendTouchEvent(TouchPhase::Cancelled);
}

void Widget::abandonTouch() {
    m_tracking = false;
    setHighlighted(false);
}

} // namespace engine
