/*
 * Keeps a text node and its rasterized picture in step. The setters go through change(), which
 * calls updateTexture() when a value differs, so setting an equal value costs no rasterizing.
 * updateTexture() replaces the texture and copies its size into the node's content size, and
 * draw() spreads the whole picture over that size.
 */
#include "render/LabelTTF.h"

#include "render/Renderer.h"
#include "render/Texture2D.h"

namespace engine {

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment horizontalAlignment,
                           TextVAlignment verticalAlignment) {
    auto* label = new LabelTTF();
    label = autoreleaseCreated(label, label->init());
    if (!label) {
        return nullptr;
    }
    // Assigned directly instead of through the setters, so the text is rasterized once here and
    // not once for each property.
    label->m_text = text;
    label->m_style.fontName = fontName;
    label->m_style.fontSize = fontSize;
    label->m_style.dimensions = dimensions;
    label->m_style.horizontalAlignment = horizontalAlignment;
    label->m_style.verticalAlignment = verticalAlignment;
    label->updateTexture();
    return label;
}

LabelTTF::LabelTTF() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

LabelTTF::~LabelTTF() {
    if (m_texture) {
        m_texture->release();
    }
}

void LabelTTF::setString(const std::string& text) {
    change(m_text, text);
}
void LabelTTF::setFontName(const std::string& fontName) {
    change(m_style.fontName, fontName);
}
void LabelTTF::setFontSize(float fontSize) {
    change(m_style.fontSize, fontSize);
}
void LabelTTF::setDimensions(const Size& dimensions) {
    change(m_style.dimensions, dimensions);
}

void LabelTTF::setHorizontalAlignment(TextHAlignment alignment) {
    change(m_style.horizontalAlignment, alignment);
}

void LabelTTF::setVerticalAlignment(TextVAlignment alignment) {
    change(m_style.verticalAlignment, alignment);
}

void LabelTTF::updateTexture() {
    // The rasterizer's texture is autoreleased, so the label needs its own reference, which the
    // destructor gives back.
    assignRetained(m_texture, TextRasterizer::rasterize(m_text, m_style));
    if (m_texture) {
        setContentSize(m_texture->getContentSize());
    } else {
        // Without a picture the requested box stands: empty text with dimensions 200 x 0 gives a
        // content size of 200 x 0.
        setContentSize(m_style.dimensions);
    }
}

void LabelTTF::draw(Renderer& renderer, const AffineTransform& worldTransform) {
    if (!m_texture) {
        return;
    }
    renderer.drawQuad(
        m_texture,
        Rect(0, 0, m_texture->getContentSize().width, m_texture->getContentSize().height),
        worldTransform, getContentSize(), getDisplayedTint());
}

} // namespace engine
