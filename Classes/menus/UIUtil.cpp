/*
 * Makes menu items whose pressed picture is slightly shrunk in place, and holds the one instance
 * that makes them. The instance measures the visible size once, on its first request.
 */
#include "menus/UIUtil.h"

#include "core/Director.h"
#include "core/Sprite.h"
#include "ui/MenuItemSprite.h"

UIUtil* UIUtil::m_instance = nullptr;

UIUtil::UIUtil() : m_visibleSize(engine::Director::getInstance()->getVisibleSize()) {}

UIUtil* UIUtil::sharedUIUtil() {
    if (!m_instance) {
        m_instance = new UIUtil();
    }
    return m_instance;
}

void UIUtil::destroyInstance() {
    if (m_instance) {
        // Drops the reference that new gave; clearing the pointer afterwards lets a later
        // sharedUIUtil() build a fresh instance.
        m_instance->release();
        m_instance = nullptr;
    }
}

engine::MenuItemSprite* UIUtil::createMenuItemSprite(engine::Sprite* normal,
                                                     engine::Sprite* pressed,
                                                     engine::MenuItem::Callback callback) {
    if (pressed) {
        // Shrunk about its bottom-left corner, so moved by 5 % to stay near the centre.
        const engine::Size size = pressed->getContentSize();
        // A picture 100 wide becomes 92 wide and spans x = 5 to 97, so its centre is at 51 instead
        // of 50.
        pressed->setScale(kPressedScale);
        pressed->setPosition(engine::Vec2(0.05f * size.width, 0.05f * size.height));
    }
    return engine::MenuItemSprite::create(normal, pressed, nullptr, std::move(callback));
}

engine::MenuItemSprite* UIUtil::createMenuItemSpriteBySprite(engine::Sprite* normal,
                                                             engine::Sprite* pressed,
                                                             engine::MenuItem::Callback callback) {
    return createMenuItemSprite(normal, pressed, std::move(callback));
}
