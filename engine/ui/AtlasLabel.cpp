/*
 * Wraps a replaceable LabelAtlas child as a widget. setProperty makes a new child, setStringValue
 * changes the text of the present one, and both then refresh the widget's size, for which
 * pictureSize supplies the label's content size.
 */
#include "ui/AtlasLabel.h"

#include "render/LabelAtlas.h"

namespace engine {

AtlasLabel* AtlasLabel::create() {
    auto* node = new AtlasLabel();
    return autoreleaseCreated(node, node->init());
}

AtlasLabel* AtlasLabel::create(const std::string& text, const std::string& stripPath,
                               int glyphWidth, int glyphHeight, char startChar) {
    AtlasLabel* label = create();
    label->setProperty(text, stripPath, glyphWidth, glyphHeight, startChar);
    return label;
}

void AtlasLabel::setProperty(const std::string& text, const std::string& stripPath, int glyphWidth,
                             int glyphHeight, char startChar) {
    // The old label is taken out and the pointer cleared first, so a failed create below leaves no
    // label and an empty picture size.
    if (m_label) {
        removeRenderer(m_label);
        m_label = nullptr;
    }
    m_label = LabelAtlas::create(text, stripPath, glyphWidth, glyphHeight, startChar);
    if (m_label) {
        m_label->setAnchorPoint(Vec2(0.5f, 0.5f));
        addRenderer(m_label);
    }
    refreshSize();
}

void AtlasLabel::setStringValue(const std::string& text) {
    // Before setProperty there is no label to hold the text, so it is dropped.
    if (m_label) {
        m_label->setString(text);
        refreshSize();
    }
}

const std::string& AtlasLabel::getStringValue() const {
    // Static because the method returns a reference, which must outlive the call.
    static const std::string kEmpty;
    return m_label ? m_label->getString() : kEmpty;
}

Size AtlasLabel::pictureSize() const {
    return m_label ? m_label->getContentSize() : Size();
}

void AtlasLabel::onSizeChanged() {
    if (m_label) {
        // The label is anchored at its centre, so half the box centres it: a 100 x 20 box puts it
        // at (50, 10).
        m_label->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
    }
}

} // namespace engine
