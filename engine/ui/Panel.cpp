/*
 * Draws a panel's background with two renderers, a colour layer and a picture, both fitted to the
 * content size. The colour setters store a value and call refreshColor, which copies all colour
 * settings to the layer.
 */
#include "ui/Panel.h"

#include "core/Layer.h"
#include "ui/WidgetPicture.h"

namespace engine {

Panel* Panel::create() {
    auto* node = new Panel();
    return autoreleaseCreated(node, node->init());
}

bool Panel::init() {
    setAnchorPoint(Vec2(0, 0));
    m_colorRenderer = LayerColor::create(Color4B(255, 255, 255, 255), 0, 0);
    addRenderer(m_colorRenderer, false);
    m_picture = WidgetPicture::create();
    addRenderer(m_picture);
    // Needs the colour layer made above, as refreshColor uses it without a null check.
    refreshColor();
    return Widget::init();
}

void Panel::setBackGroundColorType(BackgroundColorType type) {
    m_colorType = type;
    refreshColor();
}

void Panel::setBackGroundColor(const Color3B& color) {
    m_backgroundColor = color;
    refreshColor();
}

void Panel::setBackGroundColorOpacity(uint8_t opacity) {
    m_backgroundOpacity = opacity;
    refreshColor();
}

void Panel::setBackGroundImage(const std::string& path) {
    m_picture->load(path);
    onSizeChanged();
}

const std::string& Panel::getBackGroundImage() const {
    return m_picture->getPath();
}

void Panel::refreshColor() {
    // Colour and opacity are passed on even while the layer is hidden, so a later switch to Solid
    // shows the last values set.
    m_colorRenderer->setVisible(m_colorType == BackgroundColorType::Solid);
    m_colorRenderer->setColor(m_backgroundColor);
    m_colorRenderer->setOpacity(m_backgroundOpacity);
}

void Panel::onSizeChanged() {
    // Either renderer can still be null if the size changes before init() has made it.
    if (m_colorRenderer) {
        m_colorRenderer->setContentSize(getContentSize());
    }
    if (m_picture) {
        m_picture->placeIn(getContentSize(), true);
    }
}

} // namespace engine
