/*
 * Shows a bar, a progress picture and one of three thumbs, and turns a finger's x into an integer
 * percent. Touches come in through onTouchAt, which stores the percent with setPercent before it
 * tells the listener. Loads, size changes and new percents all lead to placeProgressAndThumb,
 * which works the layout out afresh from m_percent and the content size.
 */
#include "ui/Slider.h"

#include "ui/ListenerCall.h"
#include "ui/WidgetPicture.h"

#include <algorithm>
#include <cmath>

namespace engine {

Slider* Slider::create() {
    auto* node = new Slider();
    return autoreleaseCreated(node, node->init());
}

bool Slider::init() {
    setTouchEnabled(true);
    for (WidgetPicture** picture :
         {&m_bar, &m_progress, &m_thumb, &m_thumbPressed, &m_thumbDisabled}) {
        *picture = WidgetPicture::create();
        addRenderer(*picture);
    }
    // Settles which thumb is visible before the first state change; otherwise all three would
    // start out shown.
    onPressStateChanged();
    return Widget::init();
}

// The bar alone sets the slider's size, so a new bar goes through refreshSize, and onSizeChanged
// then places the other pictures too.
void Slider::loadBarTexture(const std::string& path) {
    m_bar->load(path);
    refreshSize();
}

void Slider::loadProgressBarTexture(const std::string& path) {
    m_progress->load(path);
    placeProgressAndThumb();
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed,
                                  const std::string& disabled) {
    m_thumb->load(normal);
    m_thumbPressed->load(pressed);
    m_thumbDisabled->load(disabled);
    placeProgressAndThumb();
    // A look without a picture falls back to the normal thumb, so loading can change which one
    // must show.
    onPressStateChanged();
}

void Slider::setPercent(int percent) {
    m_percent = std::max(0, std::min(100, percent));
    placeProgressAndThumb();
}

Size Slider::pictureSize() const {
    return m_bar ? m_bar->getPictureSize() : Size();
}

void Slider::onSizeChanged() {
    if (m_bar) {
        m_bar->placeIn(getContentSize(), !isKeepPictureSize());
        placeProgressAndThumb();
    }
}

void Slider::placeProgressAndThumb() {
    const Size& box = getContentSize();
    float fraction = static_cast<float>(m_percent) / 100.0f;
    m_progress->placePartIn(box, !isKeepPictureSize(), fraction, WidgetPicture::CutFrom::Left);
    // At 25 percent in a box 200 wide the thumb sits at x = 50, halfway up.
    Vec2 thumbPosition(box.width * fraction, box.height * 0.5f);
    for (WidgetPicture* thumb : {m_thumb, m_thumbPressed, m_thumbDisabled}) {
        thumb->setPosition(thumbPosition);
    }
}

void Slider::onPressStateChanged() {
    if (!m_thumb) {
        return;
    }
    showPictureForLook(m_thumb, m_thumbPressed, m_thumbDisabled);
}

bool Slider::hitTest(const Vec2& worldPoint) const {
    if (Widget::hitTest(worldPoint)) {
        return true;
    }
    // The thumb may stand out of the bar; it counts as part of the slider.
    return m_thumb->hasPicture() &&
           m_thumb->boundingBox().containsPoint(convertToNodeSpace(worldPoint));
}

void Slider::onTouchAt(const Vec2& localPoint) {
    float width = getContentSize().width;
    if (width <= 0) {
        return;
    }
    // With a width of 300, x = 100 gives 0.333 and so 33 percent; x = -20 clamps to 0.
    float fraction = std::max(0.0f, std::min(1.0f, localPoint.x / width));
    int percent = static_cast<int>(std::lround(fraction * 100.0f));
    // Small moves within the same percent are not reported.
    if (percent == m_percent) {
        return;
    }
    setPercent(percent);
    callListener(this, m_eventListener, this, SliderEventType::PercentChanged);
}

} // namespace engine
