/*
 * Switches between up to three child pictures to match the item's state. The state changes go to
 * MenuItem first and then to updateImages, which reads the flags back and leaves at most one
 * picture visible. Replacing a picture ends in the same refresh.
 */
#include "ui/MenuItemSprite.h"

namespace engine {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selectedImage, Node* disabled,
                                       Callback callback) {
    auto* item = new MenuItemSprite();
    item = autoreleaseCreated(item, item->init());
    item->setCallback(std::move(callback));
    item->setNormalImage(normal);
    item->setSelectedImage(selectedImage);
    item->setDisabledImage(disabled);
    return item;
}

void MenuItemSprite::replaceImage(Node*& member, Node* image) {
    // Setting the same node again must not remove it: the item may hold its last reference.
    if (member == image) {
        return;
    }
    if (member) {
        removeChild(member);
    }
    member = image;
    if (image) {
        image->setAnchorPoint(Vec2(0, 0));
        addChild(image);
    }
    updateImages();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(m_normal, image);
    // Without a normal picture the item keeps its former size, and with it its touch area.
    if (m_normal) {
        setContentSize(m_normal->getContentSize());
    }
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(m_selectedImage, image);
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(m_disabled, image);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImages();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImages();
}

void MenuItemSprite::updateImages() {
    Node* shown = m_normal;
    // Disabled wins over selected: a disabled item that is also selected shows the disabled
    // picture, or the normal one if there is none.
    if (!isEnabled() && m_disabled) {
        shown = m_disabled;
    } else if (isEnabled() && isSelected() && m_selectedImage) {
        shown = m_selectedImage;
    }
    for (Node* image : {m_normal, m_selectedImage, m_disabled}) {
        if (image) {
            image->setVisible(image == shown);
        }
    }
}

} // namespace engine
