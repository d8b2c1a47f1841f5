// Menus: selection follows the finger, activation only on release over the
// item, disabled items, touch priority, and a subclass that takes over touch
// ended to ignore drags.

#include "ui/Menu.h"
#include "UiTestSupport.h"
#include "ui/MenuItemSprite.h"

#include <cmath>
#include <string>

namespace {

using engine::Menu;
using engine::MenuItem;
using engine::MenuItemSprite;
using engine::Sprite;

// Each test places items with a counter, plays touches at stage positions and compares counter,
// selection and menu state. An item at (360, 640) covers x 260 to 460 and y 600 to 680, which
// decides whether a touch in these tests is inside it.
class MenuTest : public ui_testing::UiTest {
protected:
    /// A 200 x 80 item centred at (x, y) in a new menu on the stage.
    MenuItemSprite* addItem(Menu* menu, float x, float y, int& activations) {
        // The call-back keeps a reference to the caller's counter, so the counter must live as
        // long as the item can be activated.
        auto* item = MenuItemSprite::create(
            Sprite::create("button_normal.png"), Sprite::create("button_pressed.png"),
            Sprite::create("button_disabled.png"), [&activations](MenuItem*) { ++activations; });
        item->setPosition(x, y);
        menu->addChild(item);
        return item;
    }
    // Takes a ready-made menu so that a test can put a subclass on the stage, and makes a plain
    // one when given none.
    Menu* addMenu(Menu* menu = nullptr) {
        menu = menu ? menu : Menu::create();
        scene->addChild(menu);
        return menu;
    }
};

TEST_F(MenuTest, TheItemUnderTheFingerIsSelectedAndActivatedOnReleaseInside) {
    int activations = 0;
    Menu* menu = addMenu();
    MenuItemSprite* item = addItem(menu, 360, 640, activations);
    down(360, 640);
    EXPECT_EQ(menu->getState(), Menu::State::TrackingTouch);
    EXPECT_EQ(menu->getSelectedItem(), item);
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    // Still within the item, 60 across and 20 up from its centre, so the selection must survive
    // the movement.
    move(420, 660);
    EXPECT_TRUE(item->isSelected());
    up(420, 660);
    EXPECT_EQ(activations, 1);
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    EXPECT_EQ(menu->getState(), Menu::State::Waiting);
}

TEST_F(MenuTest, AnItemTheFingerLeftBeforeTheReleaseIsNotActivated) {
    int activations = 0;
    Menu* menu = addMenu();
    MenuItemSprite* item = addItem(menu, 360, 640, activations);
    down(360, 640);
    // y 900 is far above the item's upper edge at 680.
    move(360, 900);
    EXPECT_FALSE(item->isSelected()) << "unselected when the finger leaves";
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    up(360, 900);
    EXPECT_EQ(activations, 0);

    down(360, 640); // leaving and coming back counts: the finger is over it at release
    move(360, 900);
    move(360, 650);
    up(360, 650);
    EXPECT_EQ(activations, 1);
}

TEST_F(MenuTest, TheSelectionMovesToTheItemUnderTheFinger) {
    int first = 0;
    int second = 0;
    Menu* menu = addMenu();
    MenuItemSprite* a = addItem(menu, 360, 640, first);
    MenuItemSprite* b = addItem(menu, 360, 440, second);
    down(360, 640);
    // The second item covers y 400 to 480, so the finger passes from one to the other within a
    // single touch.
    move(360, 450);
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(b->isSelected());
    up(360, 450);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(MenuTest, AMenuHiddenOrTakenOffDuringATouchActivatesNothing) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*apply)(Menu& menu, MenuItem& item);
    };
    const Case cases[] = {
        {"MenuHidden", [](Menu& menu, MenuItem&) { menu.setVisible(false); }},
        {"ItemHidden", [](Menu&, MenuItem& item) { item.setVisible(false); }},
        {"ItemRemoved", [](Menu&, MenuItem& item) { item.removeFromParent(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int activations = 0;
        Menu* menu = addMenu();
        MenuItemSprite* item = addItem(menu, 360, 640, activations);
        item->retain(); // to look at it once removed
        down(360, 640);
        c.apply(*menu, *item);
        // Released exactly where it went down, so the change made in between is the sole reason
        // for the item not to fire.
        up(360, 640);
        EXPECT_EQ(activations, 0);
        EXPECT_FALSE(item->isSelected());
        EXPECT_EQ(menu->getState(), Menu::State::Waiting);
        item->release();
        // Clears the stage, so the next case's touch can't meet this menu.
        menu->removeFromParent();
    }
}

TEST_F(MenuTest, DisabledItemsTakeNoTouch) {
    int activations = 0;
    Menu* menu = addMenu();
    MenuItemSprite* item = addItem(menu, 360, 640, activations);
    item->setEnabled(false);
    // The picture changes as soon as the item is disabled, without waiting for a touch.
    EXPECT_TRUE(item->getDisabledImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    tap(360, 640);
    EXPECT_EQ(activations, 0);
    EXPECT_EQ(menu->getState(), Menu::State::Waiting) << "the touch was not claimed";
    item->setEnabled(true);
    tap(360, 640);
    EXPECT_EQ(activations, 1);
}

TEST_F(MenuTest, TheLowerPriorityNumberIsServedFirst) {
    int older = 0;
    int newer = 0;
    Menu* first = addMenu();
    first->setTouchPriority(-10);
    addItem(first, 360, 640, older);
    Menu* second = addMenu(); // registered later, but at priority 0
    addItem(second, 360, 640, newer);
    tap(360, 640);
    EXPECT_EQ(older, 1);
    EXPECT_EQ(newer, 0) << "the claiming menu swallows the touch";
    // Now 20 against 0, so the order turns round. The change has to take effect on a menu that is
    // already on the stage.
    first->setTouchPriority(20);
    tap(360, 640);
    EXPECT_EQ(newer, 1);
}

TEST_F(MenuTest, ACallBackMayRemoveItsMenu) {
    int activations = 0;
    Menu* menu = addMenu();
    MenuItemSprite* item = addItem(menu, 360, 640, activations);
    // Replaces the counting call-back from addItem, so this one has to count for itself.
    item->setCallback([&activations](MenuItem* sender) {
        ++activations;
        // The sender's parent is the menu, which is still busy handling this very touch. It must
        // stay usable until its handler returns.
        sender->getParent()->removeFromParent();
    });
    tap(360, 640);
    runFrames(2);
    // Aimed at the same place, where a menu still listening after its removal would raise the
    // count to 2.
    tap(360, 640);
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

/// Activates only when the finger did not drag 20 units or more, as a
/// scrolling list of buttons needs.
class DragAwareMenu : public Menu {
public:
    static DragAwareMenu* create() {
        auto* node = new DragAwareMenu();
        return autoreleaseCreated(node, node->init());
    }
    // Notes the start and leaves the decision to the base class, so which touches are claimed
    // doesn't change.
    bool onTouchBegan(engine::Touch* touch) override {
        m_start = touch->getLocation();
        return Menu::onTouchBegan(touch);
    }
    // Replaces the base handling without calling it, so it must end the tracking itself. Each
    // branch does so with one call; a path without either would leave the menu in TrackingTouch.
    void onTouchEnded(engine::Touch* touch) override {
        engine::Vec2 delta = touch->getLocation() - m_start;
        EXPECT_EQ(getState(), State::TrackingTouch);
        // Each axis is judged by itself, not by the distance: a drag of (19, 19) is about 27 units
        // long and still counts as still, while (20, 0) does not.
        bool still = std::fabs(delta.x) < 20 && std::fabs(delta.y) < 20;
        if (still) {
            finishTrackingAndActivate();
        } else {
            finishTracking();
        }
    }

private:
    // Set when a touch begins and read when it ends, in stage units.
    engine::Vec2 m_start;
};

// An offset from the item's centre and whether releasing there should activate it. The name
// becomes part of the test's name.
struct Drag {
    const char* name;
    float dx;
    float dy;
    bool fires;
};

class DragRuleTest : public MenuTest, public ::testing::WithParamInterface<Drag> {};

// 19 and 20 lie on either side of the limit, and the negative row checks that direction doesn't
// matter. All offsets stay inside the item, which reaches 100 sideways and 40 up and down, so a
// plain menu would activate every time and the outcome depends on the subclass alone.
INSTANTIATE_TEST_SUITE_P(Drags, DragRuleTest,
                         ::testing::Values(Drag{"Still", 0, 0, true}, Drag{"Slightly", 19, 5, true},
                                           Drag{"TwentySideways", 20, 0, false},
                                           Drag{"TwentyUp", 0, 20, false},
                                           Drag{"TwentyDown", 0, -20, false}),
                         [](const ::testing::TestParamInfo<Drag>& info) {
                             return std::string(info.param.name);
                         });

TEST_P(DragRuleTest, ASubclassDecidesOnTouchEnded) {
    int activations = 0;
    Menu* menu = addMenu(DragAwareMenu::create());
    MenuItemSprite* item = addItem(menu, 360, 640, activations);
    down(360, 640);
    move(360 + GetParam().dx, 640 + GetParam().dy);
    up(360 + GetParam().dx, 640 + GetParam().dy);
    EXPECT_EQ(activations, GetParam().fires ? 1 : 0);
    // Holds for both outcomes, so the branch that doesn't activate must clear the selection as
    // well.
    EXPECT_FALSE(item->isSelected()) << "back to its normal picture";
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    EXPECT_EQ(menu->getState(), Menu::State::Waiting);
}

} // namespace
