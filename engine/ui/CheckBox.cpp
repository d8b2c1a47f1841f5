/*
 * Stacks five picture children, three for the box and two for the cross, and shows a fitting one
 * of each. A change of selection, by touch or in code, goes through setSelectedState, which
 * redraws; only the touch path goes on to call the listener.
 */
#include "ui/CheckBox.h"

#include "ui/ListenerCall.h"
#include "ui/WidgetPicture.h"

namespace engine {

CheckBox* CheckBox::create() {
    auto* node = new CheckBox();
    return autoreleaseCreated(node, node->init());
}

bool CheckBox::init() {
    setTouchEnabled(true);
    for (WidgetPicture** picture :
         {&m_box, &m_boxPressed, &m_boxDisabled, &m_cross, &m_crossDisabled}) {
        *picture = WidgetPicture::create();
        addRenderer(*picture);
    }
    onPressStateChanged();
    return Widget::init();
}

void CheckBox::loadTextures(const std::string& box, const std::string& boxPressed,
                            const std::string& boxDisabled, const std::string& cross,
                            const std::string& crossDisabled) {
    m_box->load(box);
    m_boxPressed->load(boxPressed);
    m_boxDisabled->load(boxDisabled);
    m_cross->load(cross);
    m_crossDisabled->load(crossDisabled);
    refreshSize();
    onPressStateChanged();
}

void CheckBox::setSelectedState(bool selected) {
    m_selected = selected;
    onPressStateChanged();
}

Size CheckBox::pictureSize() const {
    // The plain box alone gives the size; a cross larger than the box does not widen it.
    return m_box ? m_box->getPictureSize() : Size();
}

void CheckBox::onSizeChanged() {
    if (!m_box) {
        return;
    }
    bool stretch = !isKeepPictureSize();
    for (WidgetPicture* picture : {m_box, m_boxPressed, m_boxDisabled, m_cross, m_crossDisabled}) {
        picture->placeIn(getContentSize(), stretch);
    }
}

void CheckBox::onPressStateChanged() {
    if (!m_box) {
        return;
    }
    showPictureForLook(m_box, m_boxPressed, m_boxDisabled);
    // The disabled cross needs both the disabled look and a loaded picture. Without that picture,
    // a selected disabled box keeps its plain cross; an unselected one hides both.
    bool crossDisabled = showsDisabledLook() && m_crossDisabled->hasPicture();
    m_crossDisabled->setVisible(m_selected && crossDisabled);
    m_cross->setVisible(m_selected && !crossDisabled);
}

void CheckBox::onReleasedInside() {
    // The state flips before the report, so a listener that asks getSelectedState gets the same
    // answer as the event type.
    setSelectedState(!m_selected);
    callListener(this, m_eventListener, this,
                 m_selected ? CheckBoxEventType::Selected : CheckBoxEventType::Unselected);
}

} // namespace engine
