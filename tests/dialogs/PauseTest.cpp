#include "DialogTestSupport.h"

#include "menus/BubbleStopGame.h"

#include "ui/Slider.h"
#include "ui/WidgetContainer.h"

namespace dialogtest {
namespace {

class PauseTest : public DialogTest {
protected:
    // Waiting 0.3 s outlasts the "Add" animation of 0.2 s; with waitForAdd false no frame has run
    // yet, and the dialog is still opening when it is returned. The calls noted by the game layer
    // itself are not cleared here.
    BubbleStopGame* openPause(bool waitForAdd = true) {
        BubbleStopGame* pause = BubbleStopGame::create();
        EXPECT_NE(pause, nullptr);
        pause->setGameLayer(game);
        game->addChild(pause, BubbleStopGame::kZOrder);
        if (waitForAdd) {
            runSeconds(0.3f);
        }
        posted();
        takeEffects();
        takeCalls();
        return pause;
    }

    /// A finger down and up on the slider at that percent of its width.
    void slideTo(engine::Slider* slider, float percent) {
        const engine::Size size = slider->getContentSize();
        // 30 percent on a slider 200 wide is a point 60 from its left edge, at half its height,
        // then turned into world coordinates as touches need them.
        const engine::Vec2 at = slider->convertToWorldSpace(
            engine::Vec2(size.width * percent / 100.0f, size.height * 0.5f));
        tapAt(at);
    }

    // Null if there is no widget of that name or if it is not a slider, so callers check before
    // use.
    static engine::Slider* slider(engine::Node* root, const char* name) {
        return dynamic_cast<engine::Slider*>(widgetOf(root, name));
    }
};

TEST_F(PauseTest, OpensWithItsSoundAndEventAndAsksForAnAdvertisement) {
    // Not opened by openPause(), which would throw away the very sound and event checked here.
    // Both have to be there before a single frame has run.
    BubbleStopGame* pause = BubbleStopGame::create();
    game->addChild(pause, BubbleStopGame::kZOrder);
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"target"});
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"onEvent into_pause into_pause 1"});
    runSeconds(0.2f + 0.5f + 0.1f); // "Add", then half a second
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"InterstitialForNecessary"});
}

TEST_F(PauseTest, ThePanelSitsAboveTheCentreUnlessANativeAdNeedsTheRoom) {
    // "paused_panel" stands at y 700 on a 720 x 1280 screen.
    for (bool nativeAds : {false, true}) {
        // Set before the dialog opens, as its place depends on the answer. Without an ad the
        // container moves down by 30, which puts the panel at 700 - 30 = 670, still above the
        // centre at 640.
        setNativeAds(nativeAds);
        BubbleStopGame* pause = openPause();
        EXPECT_FLOAT_EQ(pause->getWidgetContainer()->getPositionY(), nativeAds ? 0.0f : -30.0f)
            << nativeAds;
        pause->removeFromParent();
    }
}

TEST_F(PauseTest, EachButtonPostsItsNotificationAndTheDialogGoes) {
    struct Case {
        const char* button;
        const char* notification;
        bool waitsForRemove;
    };
    for (const Case& c :
         {Case{"btn_menu", "pause_menu_msg", false}, Case{"btn_restart", "pause_replay_msg", false},
          Case{"btn_resume", "pause_continue_msg", true}}) {
        BubbleStopGame* pause = openPause();
        // Worked out before the first tap, because the dialog may be gone by the second one.
        const engine::Vec2 at = centreOf(widgetOf(pause, c.button));
        tapAt(at);
        tapAt(at); // a second quick press
        // Menu and restart post at once, while resume posts only when its "Remove" animation has
        // ended. The second press must add nothing, which the single "btn" and the single
        // clearPauseLayer below confirm.
        EXPECT_EQ(posted().empty(), c.waitsForRemove) << c.button;
        runSeconds(0.3f);
        posted();
        EXPECT_FALSE(isOnStage(pause)) << c.button;
        EXPECT_EQ(takeEffects(), std::vector<std::string>{"btn"}) << c.button;
        EXPECT_EQ(game->calls, std::vector<std::string>{"clearPauseLayer"}) << c.button;
        EXPECT_EQ(takeCalls(), (std::vector<std::string>{"concealNativeAd", "hideBanner"}))
            << c.button;
        // The game layer outlives each dialog, so its list would otherwise grow from case to case.
        game->calls.clear();
    }
}

TEST_F(PauseTest, TheBackKeyLeavesThePauseAsItIs) {
    // Dialogs leave the back key to the game layer, which ignores it while paused.
    for (const bool opened : {false, true}) {
        // In the first round the key arrives while the dialog is still opening, in the second when
        // it stands open.
        BubbleStopGame* pause = openPause(opened);
        engine::Director::getInstance()->getKeypadDispatcher()->dispatchKey(engine::Key::Back);
        engine::Director::getInstance()->getKeypadDispatcher()->dispatchKey(engine::Key::Back);
        runSeconds(0.3f);
        EXPECT_TRUE(posted().empty()) << (opened ? "open" : "opening");
        EXPECT_TRUE(isOnStage(pause));
        EXPECT_TRUE(game->calls.empty());
        EXPECT_TRUE(takeEffects().empty());
        pause->removeFromParent();
    }
}

TEST_F(PauseTest, NotificationsComeOnceAndOnlyAfterTheOpening) {
    BubbleStopGame* pause = openPause(false);
    const engine::Vec2 menu = centreOf(widgetOf(pause, "btn_menu"));
    // tapAt() takes two frames, about 0.03 s, and so stays within the 0.2 s of the opening; tap()
    // would run on for another 0.2 s and outlast it.
    tapAt(menu); // during "Add"
    EXPECT_TRUE(posted().empty());
    runSeconds(0.3f);
    tapAt(menu);
    tapAt(menu);
    EXPECT_EQ(posted(), std::vector<std::string>{"pause_menu_msg"});
}

TEST_F(PauseTest, SlidersSnapAndStoreTheSwitches) {
    // "Slider_music" is the background music ("SOUND_ON"), "Slider_sound" the
    // effects ("MUSIC_ON"): the record's names are crossed.
    struct Case {
        const char* slider;
        const char* key;
        bool onBefore;
        float dragTo;
        int shown;
        bool onAfter;
        bool click;
    };
    // The slider snaps to 15 for off or 84 for on: 40 goes to 15 and 51 to 84. A click is heard
    // only if the switch really changes, so 70 on a slider already on is silent. Turning the
    // effects off is silent too, since the click is itself an effect, while turning the music off
    // still clicks.
    for (const Case& c : {Case{"Slider_sound", "MUSIC_ON", true, 30, 15, false, false},
                          Case{"Slider_sound", "MUSIC_ON", false, 51, 84, true, true},
                          Case{"Slider_sound", "MUSIC_ON", true, 70, 84, true, false},
                          Case{"Slider_music", "SOUND_ON", true, 20, 15, false, true},
                          Case{"Slider_music", "SOUND_ON", false, 90, 84, true, true},
                          Case{"Slider_music", "SOUND_ON", false, 40, 15, false, false}}) {
        HearControl* sound = HearControl::sharedSoundControl();
        // The switch is set before the dialog opens, because the sliders and their icons take
        // their first state from it.
        if (std::string(c.key) == "MUSIC_ON") {
            sound->SetIsMusicOn(c.onBefore);
        } else {
            sound->SetIsSoundOn(c.onBefore);
        }
        BubbleStopGame* pause = openPause();
        engine::Slider* moved = slider(pause, c.slider);
        ASSERT_NE(moved, nullptr);
        engine::Widget* struck = widgetOf(pause, std::string(c.slider) + "_off");
        ASSERT_NE(struck, nullptr);
        EXPECT_EQ(moved->getPercent(), c.onBefore ? 84 : 15) << c.slider;
        EXPECT_EQ(struck->isVisible(), !c.onBefore) << c.slider << ": its icon struck through";
        slideTo(moved, c.dragTo);
        EXPECT_EQ(moved->getPercent(), c.shown) << c.slider << " to " << c.dragTo;
        EXPECT_EQ(struck->isVisible(), !c.onAfter) << c.slider << " to " << c.dragTo;
        // The default passed is the opposite of what is expected, so a key that was never stored
        // fails the check.
        EXPECT_EQ(engine::SettingsStore::getInstance()->getBoolForKey(c.key, !c.onAfter), c.onAfter)
            << c.slider << " to " << c.dragTo;
        EXPECT_EQ(takeEffects(),
                  c.click ? std::vector<std::string>{"btn"} : std::vector<std::string>{})
            << c.slider << " to " << c.dragTo;
        pause->removeFromParent();
    }
}

TEST_F(PauseTest, TouchesOnItsEmptyPartsNeverReachTheBoard) {
    openPause();
    // Two points near opposite corners, away from the controls. The counter lies under the dialog
    // and would note a touch that got through.
    tapAt(engine::Vec2(40, 40));
    tapAt(engine::Vec2(700, 1250));
    EXPECT_EQ(below->began, 0);
}

} // namespace
} // namespace dialogtest
