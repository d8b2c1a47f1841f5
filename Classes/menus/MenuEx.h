#pragma once
// A menu that activates its item only when the finger did not drag: a release
// less than kDragLimit design units from where the touch began (on both axes)
// activates, anything further only unselects. It lets a list that scrolls
// under the finger hold pressable items. create() returns an autoreleased menu.

#include "ui/Menu.h"

class MenuEx : public engine::Menu {
public:
    static MenuEx* create();
    const char* getClassName() const override { return "MenuEx"; }

    static constexpr float kDragLimit = 20.0f;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    const engine::Vec2& getStartPoint() const { return m_startPoint; }

private:
    engine::Vec2 m_startPoint;
};
