#pragma once
// Shared helpers of the menus: menu items whose pressed picture is the normal
// one shrunk a little. One instance for the whole run, created on first use by
// sharedUIUtil(); destroyInstance() ends it (the application at exit).

#include "core/Geometry.h"
#include "core/Ref.h"
#include "ui/MenuItem.h"

namespace engine {
class MenuItemSprite;
class Sprite;
} // namespace engine

class UIUtil : public engine::Ref {
public:
    static UIUtil* sharedUIUtil();
    static void destroyInstance();

    /// The visible size when the instance was made.
    const engine::Size& getVisibleSize() const { return m_visibleSize; }

    /// An autoreleased item showing `normal`, and `pressed` scaled to 0.92
    /// while the finger is on it; `callback` runs with the item on activation.
    /// Either sprite may be null (the item then shows nothing for it).
    engine::MenuItemSprite* createMenuItemSprite(engine::Sprite* normal, engine::Sprite* pressed,
                                                 engine::MenuItem::Callback callback);
    /// The same item; kept under both names that callers use.
    engine::MenuItemSprite* createMenuItemSpriteBySprite(engine::Sprite* normal,
                                                         engine::Sprite* pressed,
                                                         engine::MenuItem::Callback callback);

    static constexpr float kPressedScale = 0.92f;

private:
    UIUtil();
    static UIUtil* m_instance;
    engine::Size m_visibleSize;
};
