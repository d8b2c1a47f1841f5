#pragma once
// A menu item shown by pictures: any nodes (usually sprites) for the normal,
// the selected and the disabled state. The item takes the normal picture's
// content size. Each picture is put at the item's bottom left by its anchor
// (0, 0); its position and scale are left as the caller set them, so a
// pressed picture can be shrunk and moved a little. A missing selected or
// disabled picture shows the normal one in its place.

#include "ui/MenuItem.h"

namespace engine {

class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selectedImage, Node* disabled = nullptr,
                                  Callback callback = {});
    const char* getClassName() const override { return "MenuItemSprite"; }

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return m_normal; }
    Node* getSelectedImage() const { return m_selectedImage; }
    Node* getDisabledImage() const { return m_disabled; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    void replaceImage(Node*& member, Node* image);
    void updateImages();

    Node* m_normal = nullptr;        ///< child
    Node* m_selectedImage = nullptr; ///< child
    Node* m_disabled = nullptr;      ///< child
};

} // namespace engine
