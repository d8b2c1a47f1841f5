/*
 * Wraps one LabelTTF child, which holds the text and font state itself; the setters and getters
 * pass straight through to it. Setters that can change the text's extent then call refreshSize,
 * which reads pictureSize and ends in onSizeChanged to centre the label again.
 */
#include "ui/TextLabel.h"

#include "render/FontCache.h"
#include "render/LabelTTF.h"

namespace engine {

TextLabel* TextLabel::create() {
    auto* node = new TextLabel();
    return autoreleaseCreated(node, node->init());
}

TextLabel* TextLabel::create(const std::string& text, const std::string& fontName, float fontSize) {
    TextLabel* label = create();
    label->setFontName(fontName);
    label->setFontSize(fontSize);
    label->setText(text);
    return label;
}

bool TextLabel::init() {
    // Must exist before any setter or getter runs, as those use m_label unchecked.
    m_label = LabelTTF::create("", FontCache::kDefaultFont, 24);
    addRenderer(m_label);
    return Widget::init();
}

void TextLabel::setText(const std::string& text) {
    m_label->setString(text);
    refreshSize();
}

const std::string& TextLabel::getStringValue() const {
    return m_label->getString();
}

void TextLabel::setFontName(const std::string& fontName) {
    m_label->setFontName(fontName);
    refreshSize();
}

const std::string& TextLabel::getFontName() const {
    return m_label->getFontName();
}

void TextLabel::setFontSize(float size) {
    m_label->setFontSize(size);
    refreshSize();
}

float TextLabel::getFontSize() const {
    return m_label->getFontSize();
}

void TextLabel::setTextAreaSize(const Size& size) {
    m_label->setDimensions(size);
    refreshSize();
}

// Alignment shifts the text within its area without changing the widget's size, so no refresh
// follows.
void TextLabel::setTextHorizontalAlignment(TextHAlignment alignment) {
    m_label->setHorizontalAlignment(alignment);
}

void TextLabel::setTextVerticalAlignment(TextVAlignment alignment) {
    m_label->setVerticalAlignment(alignment);
}

Size TextLabel::pictureSize() const {
    // If either dimension is 0, refreshSize falls back to the size given with setSize.
    return m_label ? m_label->getContentSize() : Size();
}

void TextLabel::onSizeChanged() {
    if (m_label) {
        // The label is moved, not scaled: a widget of 200 by 40 puts it at (100, 20).
        m_label->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
    }
}

} // namespace engine
