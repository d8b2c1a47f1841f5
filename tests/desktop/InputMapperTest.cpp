// Window input as the game sees it: mouse and fingers become touches in
// design units with small ids, keys become the back and menu keys.

#include "InputMapper.h"

#include "Engine.h"
#include "EngineTestSupport.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

/// Remembers every touch and key it is given.
class Recorder : public engine::Layer {
public:
    static Recorder* create() {
        auto* node = new Recorder();
        // init runs while the arguments are evaluated, so the helper receives a node together with
        // its finished init result.
        return autoreleaseCreated(node, node->init());
    }
    bool onTouchBegan(engine::Touch* touch) override { return note("began", touch); }
    void onTouchMoved(engine::Touch* touch) override { note("moved", touch); }
    void onTouchEnded(engine::Touch* touch) override { note("ended", touch); }
    void keyBackClicked() override { events.push_back("back"); }
    void keyMenuClicked() override { events.push_back("menu"); }

    std::vector<std::string> events;

private:
    // Writes one line such as "began 0 360 640": what happened, the touch id, then x and y. The
    // casts cut fractions off toward zero, so the tests pick points that land on whole design
    // units. The result is true so that onTouchBegan can return it directly; the moved and ended
    // handlers drop it.
    bool note(const char* what, engine::Touch* touch) {
        events.push_back(std::string(what) + " " + std::to_string(touch->getID()) + " " +
                         std::to_string(static_cast<int>(touch->getLocation().x)) + " " +
                         std::to_string(static_cast<int>(touch->getLocation().y)));
        return true;
    }
};

// Sends hand-made SDL events through an InputMapper and reads what reaches a Recorder in the
// scene. The tests run a frame after sending input and only then compare the recorded events.
class InputMapperTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A 360 x 640 window showing the 720 x 1280 design area: 2 units a pixel.
        engine::Director::getInstance()->setFrameSize(360, 640);
        // With the width fixed at 720, the 360 pixel frame gives a scale of 2, and 640 pixels of
        // height become exactly 1280 units.
        engine::Director::getInstance()->setDesignResolutionSize(
            720, 1280, engine::ResolutionPolicy::FixedWidth);
        recorder = Recorder::create();
        recorder->setTouchEnabled(true);
        recorder->setKeypadEnabled(true);
        scene->addChild(recorder);
        runFrames(1);
    }

    // SDL_Event is a union, so only the member that belongs to the type may be filled: motion for
    // moves, button for presses and releases. The button mask of a motion event stays zero, so a
    // drag is recognised only if the mapper remembers the press.
    static SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
            event.motion.which = which;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
            event.button.which = which;
        }
        return event;
    }
    // SDL gives finger positions as fractions of the window, from 0 to 1, not as pixels: x 0.25 in
    // a 360 pixel window is pixel 90.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }
    static SDL_Event key(SDL_Keycode code, bool repeat = false) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = code;
        event.key.repeat = repeat ? 1 : 0;
        return event;
    }

    desktop::InputMapper input{360, 640};
    Recorder* recorder = nullptr;
};

// Window y grows downward and design y grows upward, so y is flipped before scaling: pixel (190,
// 300) becomes (190 * 2, (640 - 300) * 2) = (380, 680), and the bottom edge at 640 becomes 0.
TEST_F(InputMapperTest, MouseDragIsOneTouchInDesignUnits) {
    EXPECT_FALSE(input.handle(mouse(SDL_MOUSEMOTION, 10, 10))) << "no button: no touch";
    EXPECT_TRUE(input.handle(mouse(SDL_MOUSEBUTTONDOWN, 180, 320)));
    EXPECT_TRUE(input.handle(mouse(SDL_MOUSEMOTION, 190, 300)));
    EXPECT_TRUE(input.handle(mouse(SDL_MOUSEBUTTONUP, 200, 640)));
    EXPECT_FALSE(input.handle(mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID)))
        << "mouse copies of fingers are ignored";
    runFrames(1);
    EXPECT_EQ(recorder->events,
              (std::vector<std::string>{"began 0 360 640", "moved 0 380 680", "ended 0 400 0"}));
}

TEST_F(InputMapperTest, FingersTakeTheLowestFreeIds) {
    input.handle(finger(SDL_FINGERDOWN, 501, 0.5f, 0.5f));   // id 0
    input.handle(finger(SDL_FINGERDOWN, 502, 0.25f, 0.75f)); // id 1
    input.handle(finger(SDL_FINGERUP, 501, 0.5f, 0.5f));
    // SDL's finger ids can be large and are not reused here, while touch ids are. Finger 501 has
    // released id 0, so 503 gets it although 502 still holds id 1.
    input.handle(finger(SDL_FINGERDOWN, 503, 1.0f, 0.0f)); // 0 is free again
    input.handle(finger(SDL_FINGERMOTION, 502, 0.25f, 0.5f));
    EXPECT_FALSE(input.handle(finger(SDL_FINGERUP, 999, 0, 0))) << "a finger never down";
    runFrames(1);
    EXPECT_EQ(recorder->events,
              (std::vector<std::string>{"began 0 360 640", "began 1 180 320", "ended 0 360 640",
                                        "began 0 720 1280", "moved 1 180 640"}));
}

TEST_F(InputMapperTest, InAWiderWindowTouchesAreInTheFrameBesideTheBars) {
    // The window was resized to 560 x 640: the 360 x 640 frame starts 100 pixels in.
    input.setWindow(560, 640, 100, 0);
    input.handle(mouse(SDL_MOUSEBUTTONDOWN, 280, 320));     // the frame's middle
    input.handle(mouse(SDL_MOUSEBUTTONUP, 100, 640));       // its bottom left
    input.handle(finger(SDL_FINGERDOWN, 501, 0.5f, 0.25f)); // 280, 160 in the window
    runFrames(1);
    EXPECT_EQ(recorder->events,
              (std::vector<std::string>{"began 0 360 640", "ended 0 0 0", "began 0 360 960"}));
}

TEST_F(InputMapperTest, EscapeAndBackspaceAreBackOnce) {
    input.handle(key(SDLK_ESCAPE));
    // The two "back" entries expected below come from Escape and Backspace; a third would mean
    // that this repeat got through.
    input.handle(key(SDLK_ESCAPE, true)); // held down: no repeats
    input.handle(key(SDLK_BACKSPACE));
    input.handle(key(SDLK_MENU));
    EXPECT_FALSE(input.handle(key(SDLK_a)));
    runFrames(1);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"back", "back", "menu"}));
}

} // namespace
