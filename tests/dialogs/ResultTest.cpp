/*
 * Drives the result dialog through whole runs: openResult writes the outcome into the global
 * singletons, builds the dialog from it and puts it on the game layer. The tests then step time
 * with runSeconds and compare what was recorded (notifications, sound effects, platform calls) and
 * where the nodes ended up. Reading those records through posted, takeEffects or takeCalls also
 * empties them, so a bare call marks the start of what the next check covers. A second fixture at
 * the end repeats the setup on a wider screen to check the horizontal offset.
 */
#include "DialogTestSupport.h"

#include "menus/BubbleVictory.h"

#include "anim/Armature.h"
#include "ui/AtlasLabel.h"
#include "ui/Button.h"
#include "ui/WidgetContainer.h"

namespace dialogtest {
namespace {

class ResultTest : public DialogTest {
protected:
    // The win flag, score, stars and level are written before create, so they are in place
    // whenever the dialog reads them. Pass false for waitForAdd when a test checks the first
    // moments: the 0.4 s wait would already run past the first star at 0.2 s. The game layer holds
    // the dialog, so a test that opens several removes the old one first.
    BubbleVictory* openResult(bool won, int score, int stars, bool waitForAdd = true) {
        GlobalData::sharedGlobalData()->setGameWin(won);
        GlobalData::sharedGlobalData()->setCurrentGainScoreandStar(score, stars);
        UserData::sharedUserData()->currentLevel = 7;
        BubbleVictory* result = BubbleVictory::create();
        EXPECT_NE(result, nullptr);
        game->addChild(result, BubbleVictory::kZOrder, BubbleVictory::kDialogTag);
        if (waitForAdd) {
            runSeconds(0.4f);
        }
        return result;
    }

    /// The star lights on the dialog, as (x, y) of their holders.
    static std::vector<engine::Vec2> starLights(BubbleVictory* result) {
        std::vector<engine::Vec2> lights;
        for (engine::Node* child : result->getChildren()) {
            // A light is recognised by its z-order together with an armature as first child. The
            // emptiness check must come before front(), which is undefined on an empty list.
            if (child->getZOrder() == BubbleVictory::kStarLightZOrder &&
                !child->getChildren().empty() &&
                dynamic_cast<engine::Armature*>(child->getChildren().front())) {
                lights.push_back(child->getPosition());
            }
        }
        return lights;
    }
};

TEST_F(ResultTest, EachButtonPostsItsNotificationOnceAfterTheClosingAnimation) {
    struct Case {
        bool won;
        const char* button;
        const char* notification;
    };
    for (const Case& c :
         {Case{true, "btn_menu", "result_menu_msg"}, Case{true, "btn_continue", "result_next_msg"},
          Case{false, "btn_menu", "result_menu_msg"},
          Case{false, "btn_restart", "result_replay_msg"}}) {
        BubbleVictory* result = openResult(c.won, 1200, 2);
        // By now the star sequence and its platform calls are over, and the three calls below
        // discard what was recorded. The exact comparisons further down therefore see the effects
        // of the button alone.
        runSeconds(3.0f); // stars and lights done
        posted();
        takeEffects();
        takeCalls();
        // The centre is read once, before the first tap starts the closing animation, so that both
        // taps hit the same point. The second tap must add neither a notification nor another
        // "btn" sound.
        const engine::Vec2 at = centreOf(widgetOf(result, c.button));
        tapAt(at);
        tapAt(at);
        EXPECT_TRUE(posted().empty()) << c.button << " waits for \"Remove\"";
        // The native advertisement is hidden before the notification goes out.
        std::vector<std::string> callsWhenPosted;
        // The lambda copies the platform calls at the moment the notification arrives. Looking at
        // the list after runSeconds would show that the calls happened, but not that they came
        // first.
        engine::NotificationCenter::getInstance()->addObserver(
            this, c.notification, [&](engine::Ref*) { callsWhenPosted = calls; });
        runSeconds(0.3f);
        // The lambda refers to a local of this loop pass, so the observer has to go before the
        // pass ends.
        engine::NotificationCenter::getInstance()->removeObserver(this, c.notification);
        EXPECT_EQ(posted(), std::vector<std::string>{c.notification}) << c.button;
        EXPECT_EQ(callsWhenPosted, (std::vector<std::string>{"concealNativeAd", "hideBanner"}))
            << c.button;
        EXPECT_EQ(takeEffects(), std::vector<std::string>{"btn"}) << c.button;
        EXPECT_FALSE(isOnStage(result)) << c.button;
    }
}

TEST_F(ResultTest, ReplayOnTheWinPanelIsShownButDead) {
    BubbleVictory* result = openResult(true, 1200, 1);
    runSeconds(3.0f);
    posted();
    auto* replay = dynamic_cast<engine::Button*>(widgetOf(result, "btn_restart"));
    ASSERT_NE(replay, nullptr);
    EXPECT_TRUE(replay->isVisible());
    EXPECT_FALSE(replay->isEnabled());
    // The disabled button must post nothing and leave the dialog open, and the layer below must
    // not see the touch either.
    tap(result, "btn_restart");
    runSeconds(0.5f);
    EXPECT_TRUE(posted().empty());
    EXPECT_TRUE(isOnStage(result));
    EXPECT_EQ(below->began, 0) << "the dialog still takes the touch";
}

TEST_F(ResultTest, StarsLightOneAfterTheOtherWithTheirSounds) {
    for (int stars = 0; stars <= 3; ++stars) {
        BubbleVictory* result = openResult(true, 900, stars, false);
        // Taking the two opening sounds here also clears them, so the checks in the loop below
        // find just the star sounds.
        EXPECT_EQ(takeEffects(), (std::vector<std::string>{"target", "win"})) << stars;
        std::vector<std::string> expected;
        const char* names[] = {"star1", "star2", "star3"};
        for (int i = 0; i < 3; ++i) {
            // The star widgets show the final count from the start; it is the lights and sounds
            // that arrive one by one.
            EXPECT_EQ(
                widgetOf(result, std::string("win_") + std::to_string(i + 1) + "star")->isVisible(),
                i < stars);
        }
        // 0.2, 0.7 and 1.2 s after opening.
        for (int i = 0; i < 3; ++i) {
            // The checks sit on both sides of each star time: 0.15 and 0.25 s, then 0.65 and 0.75
            // s, then 1.15 and 1.25 s. Changing one of the two steps shifts every later check.
            runSeconds(i == 0 ? 0.15f : 0.4f);
            // The count stops at the number of stars won. With stars = 1 and i = 2, min(2, 1)
            // still gives one light, and the sound list for that step is empty.
            EXPECT_EQ(starLights(result).size(), static_cast<size_t>(std::min(i, stars)))
                << stars << " at " << i;
            runSeconds(0.1f);
            EXPECT_EQ(starLights(result).size(), static_cast<size_t>(std::min(i + 1, stars)))
                << stars;
            if (i < stars) {
                expected = {names[i]};
            } else {
                expected.clear();
            }
            EXPECT_EQ(takeEffects(), expected) << stars << " star " << i + 1;
        }
        result->removeFromParent();
    }
}

TEST_F(ResultTest, AfterTheStarsTheWinPanelAsksForAnInterstitial) {
    openResult(true, 900, 3, false);
    // Drops the calls made while opening, so the empty check at 1.8 s concerns the star sequence
    // alone. The request must then come between 1.8 and 2.4 s.
    takeCalls();
    runSeconds(1.5f + 0.3f); // "star", then "on"
    EXPECT_TRUE(takeCalls().empty());
    runSeconds(0.6f);
    EXPECT_EQ(takeCalls(), std::vector<std::string>{"InterstitialForNecessary"});
}

TEST_F(ResultTest, TheWinPanelMovesAboveTheCentreAndItsLightsWithIt) {
    // "win_panel" stands at y 800 on a 720 x 1280 screen: without a native
    // advertisement it moves down 800 - 640 - 30 = 130 units.
    for (bool nativeAds : {true, false}) {
        setNativeAds(nativeAds);
        BubbleVictory* result = openResult(true, 900, 1, false);
        const float shift = nativeAds ? 0.0f : 130.0f;
        EXPECT_FLOAT_EQ(result->getPanelShift(), shift);
        EXPECT_FLOAT_EQ(result->getWidgetContainer()->getPositionY(), -shift);
        // Just past the first star at 0.2 s, so with one star won there is exactly one light to
        // measure.
        runSeconds(0.3f);
        const std::vector<engine::Vec2> lights = starLights(result);
        ASSERT_EQ(lights.size(), 1u);
        // x: 360 + anchor x (-150) * panel scale; y: 800 + anchor y (10) + "Panel_star" y (500) -
        // shift.
        EXPECT_FLOAT_EQ(lights[0].x, 210.0f);
        // With native advertisements this is 800 + 10 + 500 = 1310; without them the light follows
        // the panel down to 1180.
        EXPECT_FLOAT_EQ(lights[0].y, 1310.0f - shift);
        result->removeFromParent();
    }
}

TEST_F(ResultTest, ReportsTheResultAndCountsTheGame) {
    struct Case {
        bool won;
        const char* event;
    };
    for (const Case& c : {Case{true, "onEvent win_level level_id 7"},
                          Case{false, "onEvent fail_level level_id 7"}}) {
        // Read again in each pass, because the counter is global and opening the dialog raises it
        // by one.
        const int before = GlobalData::sharedGlobalData()->getGameResut();
        BubbleVictory* result = openResult(c.won, 4321, 0);
        const std::vector<std::string> made = takeCalls();
        // Searched for rather than compared as a whole list, since opening may record other calls
        // too. The 7 in the event is the level set by openResult.
        EXPECT_NE(std::find(made.begin(), made.end(), c.event), made.end()) << c.event;
        EXPECT_EQ(GlobalData::sharedGlobalData()->getGameResut(), before + 1);
        auto* score = dynamic_cast<engine::AtlasLabel*>(widgetOf(result, "AtlasLabel_score"));
        ASSERT_NE(score, nullptr);
        EXPECT_EQ(score->getStringValue(), "4321");
        result->removeFromParent();
    }
}

TEST_F(ResultTest, TheLosePanelPlaysItsSoundAndNeverMoves) {
    // Without native advertisements the win panel would move down 130 units; the lose panel must
    // stay at 0 under the same setting.
    setNativeAds(false);
    BubbleVictory* result = openResult(false, 300, 0, false);
    EXPECT_EQ(takeEffects(), (std::vector<std::string>{"target", "lose"}));
    EXPECT_FLOAT_EQ(result->getWidgetContainer()->getPositionY(), 0.0f);
    runSeconds(2.0f);
    EXPECT_TRUE(starLights(result).empty());
}

TEST_F(ResultTest, TheMusicPausesWithoutChangingTheStoredSwitch) {
    HearControl::sharedSoundControl()->playBackgroundMusic("bgm", true);
    audio->takeRequests();
    BubbleVictory* result = openResult(true, 900, 0);
    // The default passed is false, so a true result can come only from a stored value.
    EXPECT_TRUE(engine::SettingsStore::getInstance()->getBoolForKey("SOUND_ON", false));
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // Just the Began phase is sent, which ties the return of the music to the press itself and not
    // to a finished tap.
    touch(engine::TouchPhase::Began, centreOf(widgetOf(result, "btn_menu")));
    EXPECT_TRUE(audio->isBackgroundMusicPlaying())
        << "the first touch on a button gives the music back";
}

} // namespace
} // namespace dialogtest

namespace dialogtest {
namespace {

// A 960 x 1280 screen (a tablet held upright) centres the 720-unit play column 120 units right.
class WideScreenResultTest : public ResultTest {
protected:
    // The base setup runs first so that these values replace its screen. The frame size is set
    // before the design resolution because FixedHeight derives the width from it: the scale is
    // 1280 / 1280 = 1, the visible width 960, and (960 - 720) / 2 = 120 units remain on either
    // side of the column.
    void SetUp() override {
        ResultTest::SetUp();
        engine::Director::getInstance()->setFrameSize(960, 1280);
        engine::Director::getInstance()->setDesignResolutionSize(
            720, 1280, engine::ResolutionPolicy::FixedHeight);
        GlobalData::sharedGlobalData()->centrePlayColumn = true;
        GlobalData::sharedGlobalData()->playWidth = 720;
    }
};

TEST_F(WideScreenResultTest, TheDialogFollowsThePlayColumnAndItsLightsLandOnTheStars) {
    setNativeAds(true);
    BubbleVictory* result = openResult(true, 900, 1, false);
    EXPECT_FLOAT_EQ(result->getWidgetContainer()->getPositionX(), 120.0f);
    // The column's offset of 120 plus half its width, 360, gives 480, which is also half of 960.
    EXPECT_FLOAT_EQ(centreOf(widgetOf(result, "win_panel")).x, 480.0f) << "centred on the screen";
    runSeconds(1.6f); // the fixture's "star" animation has scaled the stars back to rest
    const std::vector<engine::Vec2> lights = starLights(result);
    ASSERT_EQ(lights.size(), 1u);
    // Comparing with the star widget itself catches a light that was placed without the 120-unit
    // column offset.
    EXPECT_FLOAT_EQ(lights[0].x, centreOf(widgetOf(result, "win_1star")).x);
}

} // namespace
} // namespace dialogtest
