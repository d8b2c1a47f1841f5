// Touches through a widget container: which widget gets a touch, the event
// sequence a button hears, check boxes, sliders, and touches that must pass
// through to the layers below.

#include "UiTestSupport.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/Panel.h"
#include "ui/Slider.h"
#include "ui/WidgetContainer.h"
#include "ui/WidgetPicture.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Button;
using engine::TouchPhase;
using engine::Vec2;
using engine::Widget;
using engine::WidgetContainer;

using Events = std::vector<TouchPhase>;

/// A layer under the container that counts the touches reaching it.
class LayerBelow : public engine::Layer {
public:
    // The layer is handed over autoreleased, so a caller has to add it to a parent to keep it;
    // SetUp adds it to the scene.
    static LayerBelow* create() {
        auto* layer = new LayerBelow();
        layer->init();
        layer->autorelease();
        layer->setTouchEnabled(true);
        layer->setTouchPriority(10); // served after the container
        return layer;
    }
    // Only the start of a touch is counted, so a tap that gets through adds exactly one, whatever
    // moves and releases follow. The tests rely on this when they compare with exact numbers.
    bool onTouchBegan(engine::Touch*) override {
        ++began;
        return true;
    }
    int began = 0;
};

class WidgetTouchTest : public ui_testing::UiTest {
protected:
    // Runs the base set-up first, since the scene used here belongs to the base fixtures. The
    // layer and the container both go straight into the scene, so a touch the container leaves
    // alone can still reach the layer.
    void SetUp() override {
        UiTest::SetUp();
        below = LayerBelow::create();
        scene->addChild(below);
        container = WidgetContainer::create();
        scene->addChild(container);
    }

    /// A 200 x 80 button centred at (x, y), recording its events.
    Button* addButton(float x, float y, Events& events, engine::Node* parent = nullptr) {
        // The listener keeps a reference to the caller's vector, so that vector must outlive every
        // touch the button can still hear. Tests that make buttons in a loop with a vector per
        // pass therefore remove them before the pass ends. Without a parent the button goes
        // directly into the container.
        Button* button =
            Button::create("button_normal.png", "button_pressed.png", "button_disabled.png");
        button->setPosition(x, y);
        button->addTouchEventListener(
            [&events](Widget*, TouchPhase type) { events.push_back(type); });
        (parent ? parent : container)->addChild(button);
        return button;
    }

    // Plain pointers without ownership: the nodes live on through the scene. After a test removes
    // the container, this pointer must not be used again.
    LayerBelow* below = nullptr;
    WidgetContainer* container = nullptr;
};

// One finger's path and what the button should hear from it. The two lists may differ: a finger
// lifted outside is sent as Ended but heard as Cancelled.
struct TouchPath {
    const char* name;
    std::vector<std::pair<TouchPhase, Vec2>> steps;
    Events expected;
};

class ButtonEventTest : public WidgetTouchTest, public ::testing::WithParamInterface<TouchPath> {};

// The button spans x 260..460 and y 600..680.
INSTANTIATE_TEST_SUITE_P(
    Paths, ButtonEventTest,
    ::testing::Values(
        TouchPath{"ReleasedInside",
                  {{TouchPhase::Began, {360, 640}}, {TouchPhase::Ended, {400, 650}}},
                  {TouchPhase::Began, TouchPhase::Ended}},
        TouchPath{"ReleasedOutside",
                  {{TouchPhase::Began, {360, 640}},
                   {TouchPhase::Moved, {360, 800}},
                   {TouchPhase::Ended, {360, 800}}},
                  {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Cancelled}},
        TouchPath{"LeftAndCameBack",
                  {{TouchPhase::Began, {360, 640}},
                   {TouchPhase::Moved, {600, 640}},
                   {TouchPhase::Moved, {450, 610}},
                   {TouchPhase::Ended, {450, 610}}},
                  {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved, TouchPhase::Ended}},
        TouchPath{"UpOutsideWithoutMoving",
                  {{TouchPhase::Began, {360, 640}}, {TouchPhase::Ended, {100, 100}}},
                  {TouchPhase::Began, TouchPhase::Cancelled}},
        TouchPath{"Interrupted",
                  {{TouchPhase::Began, {360, 640}}, {TouchPhase::Cancelled, {360, 640}}},
                  {TouchPhase::Began, TouchPhase::Cancelled}}),
    [](const ::testing::TestParamInfo<TouchPath>& info) { return std::string(info.param.name); });

// The place of the release decides the last event, not the places passed before. In
// LeftAndCameBack the finger goes to x 600, outside 260..460, which is still heard as Moved, and
// the release at (450, 610) is inside again, so Ended follows. UpOutsideWithoutMoving ends at
// (100, 100) and gives Cancelled with no Moved before it.
TEST_P(ButtonEventTest, HearsEndedOnlyWhenReleasedInside) {
    Events events;
    addButton(360, 640, events);
    for (const auto& step : GetParam().steps) {
        // Each step is queued and delivered in a frame of its own, so the button gets the phases
        // one by one in the listed order.
        touch(step.first, step.second.x, step.second.y);
    }
    // The whole sequence is compared, so an extra, missing or reordered event fails as well as a
    // wrong last one.
    EXPECT_EQ(events, GetParam().expected);
    EXPECT_EQ(below->began, 0) << "the container swallows the touches it claims";
}

TEST_F(WidgetTouchTest, PressedPictureShowsOnlyWhileTheFingerIsInside) {
    Events events;
    Button* button = addButton(360, 640, events);
    down(360, 640);
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_EQ(button->getLook(), Button::Look::Pressed);
    // At y 900 the finger is outside 600..680 but still down. Coming back to y 650 must bring the
    // pressed look back without a new Began.
    move(360, 900);
    EXPECT_EQ(button->getLook(), Button::Look::Normal);
    move(360, 650);
    EXPECT_EQ(button->getLook(), Button::Look::Pressed);
    up(360, 650);
    EXPECT_EQ(button->getLook(), Button::Look::Normal);
    // Brightness alone selects the disabled look here; the button has not been disabled with
    // setEnabled.
    button->setBright(false);
    EXPECT_EQ(button->getLook(), Button::Look::Disabled);
}

// One way to make a button untouchable. The function gets the parent too, because one case leaves
// the button as it is and hides what it hangs on. A plain function pointer is enough as the
// lambdas capture nothing.
struct Blocker {
    const char* name;
    void (*apply)(Button& button, engine::Node& parent);
};

class UntouchableTest : public WidgetTouchTest, public ::testing::WithParamInterface<Blocker> {};

// The names become part of the test names, so gtest needs them unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    States, UntouchableTest,
    ::testing::Values(
        Blocker{"Disabled", [](Button& b, engine::Node&) { b.setEnabled(false); }},
        Blocker{"TouchDisabled", [](Button& b, engine::Node&) { b.setTouchEnabled(false); }},
        Blocker{"Invisible", [](Button& b, engine::Node&) { b.setVisible(false); }},
        Blocker{"UnderAnInvisibleParent", [](Button&, engine::Node& p) { p.setVisible(false); }}),
    [](const ::testing::TestParamInfo<Blocker>& info) { return std::string(info.param.name); });

TEST_P(UntouchableTest, TakesNoTouchAndTheTouchGoesOn) {
    Events events;
    auto* parent = engine::Panel::create(); // not touch-enabled: no touch of its own
    container->addChild(parent);
    Button* button = addButton(360, 640, events, parent);
    // The state is set before the finger goes down, so the container must pass the button over
    // when it looks for a taker; changes in mid-touch have tests of their own below.
    GetParam().apply(*button, *parent);
    tap(360, 640);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(below->began, 1) << "an untouchable widget must not swallow the touch";
}

/// A control in one state and the pictures it must show then.
struct LookCase {
    const char* name;
    // A factory and not a finished widget: gtest builds the parameter values before any fixture's
    // SetUp has run, so the widget has to be made inside the test body.
    std::function<Widget*()> make;
    bool pressed;
    bool enabled;
    bool bright;
    std::vector<std::string> shown; ///< in drawing order
};

// gtest finds this through the argument's namespace and prints the case name in its messages
// instead of the raw bytes of the struct. It has to stay in the same namespace as LookCase.
void PrintTo(const LookCase& c, std::ostream* out) {
    *out << c.name;
}

Widget* fullButton() {
    return Button::create("button_normal.png", "button_pressed.png", "button_disabled.png");
}
// Only the normal picture is given, so the pressed and disabled cases must both fall back to it.
Widget* plainButton() {
    return Button::create("button_normal.png");
}
Widget* selectedCheckBox() {
    auto* box = engine::CheckBox::create();
    box->loadTextures("check_box.png", "", "white.png", "check_cross.png", "");
    box->setSelectedState(true);
    return box;
}
// The bar keeps one picture in both slider cases; only the thumb's changes, to white.png while
// pressed.
Widget* slider() {
    auto* slider = engine::Slider::create();
    slider->loadBarTexture("slider_bar.png");
    slider->loadSlidBallTextures("slider_thumb.png", "white.png", "");
    return slider;
}

// Looks at direct children only, and skips those that are not pictures, are hidden or have nothing
// loaded. The result follows the order of the child list, so the expected lists must name a bar
// before its thumb and a box before its cross.
std::vector<std::string> shownPictures(const Widget& widget) {
    std::vector<std::string> shown;
    for (engine::Node* child : widget.getChildren()) {
        auto* picture = dynamic_cast<engine::WidgetPicture*>(child);
        if (picture && picture->isVisible() && picture->hasPicture()) {
            shown.push_back(picture->getPath());
        }
    }
    return shown;
}

class WidgetLookTest : public ui_testing::UiTest, public ::testing::WithParamInterface<LookCase> {};

INSTANTIATE_TEST_SUITE_P(
    States, WidgetLookTest,
    ::testing::Values(
        LookCase{"ButtonNormal", fullButton, false, true, true, {"button_normal.png"}},
        LookCase{"ButtonPressed", fullButton, true, true, true, {"button_pressed.png"}},
        LookCase{"ButtonDisabled", fullButton, false, false, true, {"button_disabled.png"}},
        LookCase{
            "ButtonNotBrightWhilePressed", fullButton, true, true, false, {"button_disabled.png"}},
        LookCase{
            "ButtonPressedWithoutItsPicture", plainButton, true, true, true, {"button_normal.png"}},
        LookCase{"ButtonDisabledWithoutItsPicture",
                 plainButton,
                 false,
                 false,
                 true,
                 {"button_normal.png"}},
        LookCase{"CheckBoxPressedWithoutItsPicture",
                 selectedCheckBox,
                 true,
                 true,
                 true,
                 {"check_box.png", "check_cross.png"}},
        LookCase{"CheckBoxDisabledCrossWithoutItsPicture",
                 selectedCheckBox,
                 false,
                 false,
                 true,
                 {"white.png", "check_cross.png"}},
        LookCase{"SliderThumbPressed", slider, true, true, true, {"slider_bar.png", "white.png"}},
        LookCase{"SliderThumbDisabledWithoutItsPicture",
                 slider,
                 false,
                 false,
                 true,
                 {"slider_bar.png", "slider_thumb.png"}}),
    [](const ::testing::TestParamInfo<LookCase>& info) { return std::string(info.param.name); });

// The widget is neither put in a container nor given a frame; the press is handed to it directly,
// so only its own choice of picture is tested.
TEST_P(WidgetLookTest, ShowsThePictureOfItsLookOrTheNormalOneInItsPlace) {
    const LookCase& c = GetParam();
    Widget* widget = c.make();
    if (c.pressed) {
        // The point (1, 1) is in the widget's own space, just inside its corner, and is converted
        // because touchBegan takes a world position. The press comes before setBright so that
        // ButtonNotBrightWhilePressed shows the disabled picture winning over a press already
        // under way.
        widget->touchBegan(widget->convertToWorldSpace(Vec2(1, 1)));
        ASSERT_TRUE(widget->isHighlighted());
    }
    widget->setEnabled(c.enabled);
    widget->setBright(c.bright);
    EXPECT_EQ(shownPictures(*widget), c.shown);
}

TEST_F(WidgetTouchTest, AWidgetScaledToNothingTakesNoTouch) {
    // As a pop-in animation starts: no area on screen, so nowhere to be touched,
    // not even near the corner where an unscaled button of its size would lie.
    for (const char* how : {"scale", "scaleY"}) {
        Events events;
        Button* button = addButton(100, 40, events);
        if (std::string(how) == "scale") {
            button->setScale(0);
        } else {
            button->setScaleY(0);
        }
        // The layer's count runs on from the first pass to the second, so each pass measures from
        // its own start: three taps, three more touches.
        const int before = below->began;
        // Unscaled, the 200 x 80 button would cover x 0..200 and y 0..80, so all three points
        // would hit it.
        for (const Vec2& point : {Vec2(100, 40), Vec2(5, 5), Vec2(150, 60)}) {
            tap(point.x, point.y);
        }
        EXPECT_TRUE(events.empty()) << how;
        EXPECT_EQ(below->began, before + 3) << how;
        // Takes the button away before the vector its listener refers to goes out of scope, and
        // leaves the second pass with only its own button.
        button->removeFromParent();
    }
}

TEST_F(WidgetTouchTest, TheTopmostTouchableWidgetGetsTheTouch) {
    Events lower;
    Events upper;
    // The buttons cover x 260..460, y 600..680 and x 280..480, y 610..690, so the tap at (370,
    // 645) lies on both and only their order decides.
    addButton(360, 640, lower);
    Button* top = addButton(380, 650, upper);
    top->setZOrder(5);
    tap(370, 645);
    EXPECT_EQ(upper, (Events{TouchPhase::Began, TouchPhase::Ended}));
    EXPECT_TRUE(lower.empty());

    upper.clear();
    top->setEnabled(false); // a disabled widget on top lets the one below take it
    tap(370, 645);
    EXPECT_TRUE(upper.empty());
    EXPECT_EQ(lower, (Events{TouchPhase::Began, TouchPhase::Ended}));
}

TEST_F(WidgetTouchTest, ATouchablePanelTakesTouchesItsChildrenDoNotHave) {
    Events events;
    auto* dim = engine::Panel::create();
    dim->setSize(engine::Size(720, 1280));
    dim->setTouchEnabled(true);
    container->addChild(dim);
    // The button is a child of the panel, so the tap at (360, 640) lies on both: the child must be
    // served before its touch-enabled parent.
    addButton(360, 640, events, dim);
    tap(100, 100); // on the panel only
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(below->began, 0) << "the touch-enabled panel keeps it from the layer below";
    tap(360, 640);
    EXPECT_EQ(events, (Events{TouchPhase::Began, TouchPhase::Ended}));
}

TEST_F(WidgetTouchTest, DisabledDuringATouchTheReleaseIsCancelled) {
    Events events;
    Button* button = addButton(360, 640, events);
    down(360, 640);
    button->setEnabled(false);
    // The release is at the same point inside the button, so only the disabling can turn Ended
    // into Cancelled.
    up(360, 640);
    EXPECT_EQ(events, (Events{TouchPhase::Began, TouchPhase::Cancelled}));
}

TEST_F(WidgetTouchTest, RemovedDuringATouchTheReleaseIsCancelled) {
    for (bool hideTheParent : {false, true}) {
        SCOPED_TRACE(hideTheParent ? "parent hidden" : "button removed");
        Events events;
        auto* parent = engine::Panel::create();
        container->addChild(parent);
        Button* button = addButton(360, 640, events, parent);
        down(360, 640);
        if (hideTheParent) {
            parent->setVisible(false);
        } else {
            // The button must still hear the end of its touch after leaving its parent, so that a
            // listener that saw Began is not left waiting.
            button->removeFromParent();
        }
        up(360, 640);
        EXPECT_EQ(events, (Events{TouchPhase::Began, TouchPhase::Cancelled}));
        // In the hidden pass the button still hangs on the parent; removing both here keeps it
        // from outliving its events vector.
        parent->removeFromParent();
    }
}

TEST_F(WidgetTouchTest, AListenerMayRemoveTheWholeContainer) {
    Events events;
    Button* button = addButton(360, 640, events);
    button->addTouchEventListener([this](Widget*, TouchPhase type) {
        if (type == TouchPhase::Ended) {
            // This runs while the container is still delivering the touch, so container and button
            // must both survive until the listener returns.
            container->removeFromParent();
        }
    });
    tap(360, 640);
    runFrames(2);
    tap(360, 640); // the container is gone: the touch reaches the layer below
    // The first tap was claimed by the button and only the second one counts, hence 1 and not 2.
    EXPECT_EQ(below->began, 1);
}

TEST_F(WidgetTouchTest, CheckBoxTogglesOnReleaseInsideBeforeEnded) {
    auto* box = engine::CheckBox::create();
    box->loadTextures("check_box.png", "", "", "check_cross.png", "");
    box->setPosition(200, 200); // 56 x 56: x and y 172..228
    container->addChild(box);
    // Both listeners write to this one list, which is what makes the order between the toggle
    // event and Ended visible.
    std::vector<std::string> heard;
    box->addEventListener([&heard](engine::CheckBox* sender, engine::CheckBoxEventType type) {
        heard.push_back(type == engine::CheckBoxEventType::Selected ? "selected" : "unselected");
        // The state must already be the new one when the event is heard.
        EXPECT_EQ(sender->getSelectedState(), type == engine::CheckBoxEventType::Selected);
    });
    box->addTouchEventListener([&heard](Widget* sender, TouchPhase type) {
        if (type == TouchPhase::Ended) {
            heard.push_back(static_cast<engine::CheckBox*>(sender)->getSelectedState()
                                ? "ended while selected"
                                : "ended while unselected");
        }
    });
    tap(200, 200);
    // Still inside the box, so this second tap unselects it again.
    tap(210, 190);
    down(200, 200);
    up(400, 400);                // released outside: no toggle
    box->setSelectedState(true); // set in code: no event
    EXPECT_EQ(heard, (std::vector<std::string>{"selected", "ended while selected", "unselected",
                                               "ended while unselected"}));
    // The two taps left the box unselected and the release outside changed nothing, so the
    // selected state comes from setSelectedState alone.
    EXPECT_TRUE(box->getSelectedState());
}

TEST_F(WidgetTouchTest, SliderReportsEachPercentChangeWhileDragged) {
    auto* slider = engine::Slider::create();
    slider->loadBarTexture("slider_bar.png"); // 300 x 20
    slider->loadSlidBallTextures("slider_thumb.png", "", "");
    // With the anchor at the left end, the percent is (x - 100) / 300: x 160 gives 20, x 340 gives
    // 80, and x 700 would give 200 and is held at 100.
    slider->setAnchorPoint(Vec2(0, 0.5f));
    slider->setPosition(100, 500); // x 100..400
    // Starts away from the first touched value, so that the press at 20 % counts as a change; the
    // listener is added later and does not hear this call.
    slider->setPercent(50);
    container->addChild(slider);
    std::vector<int> percents;
    slider->addEventListener([&percents](engine::Slider* sender, engine::SliderEventType type) {
        EXPECT_EQ(type, engine::SliderEventType::PercentChanged);
        percents.push_back(sender->getPercent());
    });
    Events touches;
    slider->addTouchEventListener(
        [&touches](Widget*, TouchPhase type) { touches.push_back(type); });

    down(160, 500); // 20 %
    move(160, 505); // same percent: no event
    move(340, 500); // 80 %
    move(700, 520); // past the end: 100 %
    up(700, 520);   // released outside the slider
    // The press itself already reports 20, and the release at the place of the last move adds
    // nothing.
    EXPECT_EQ(percents, (std::vector<int>{20, 80, 100}));
    EXPECT_EQ(slider->getPercent(), 100);
    EXPECT_EQ(touches.back(), TouchPhase::Cancelled);

    percents.clear();
    slider->setPercent(130); // clamped, and reported to nobody
    EXPECT_EQ(slider->getPercent(), 100);
    tap(250, 530); // above the bar and the thumb (40 high at 80 %): not the slider
    EXPECT_TRUE(percents.empty());
    tap(400, 515); // on the thumb, which stands above the bar: 100 % already, no change
    EXPECT_TRUE(percents.empty());
    // Only the tap at (250, 530) got through; the drag and the tap on the thumb were claimed by
    // the slider.
    EXPECT_EQ(below->began, 1);
}

} // namespace
