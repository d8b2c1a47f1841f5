// The welcome screen: the two switches as the player record stores them, its
// buttons, and what it asks of the platform side.

#include "MenuSceneTestSupport.h"

#include "data/HearControl.h"

namespace menutest {
namespace {

// Opens the real welcome screen through the menu scene and works its widgets by their layout
// names. Each test sets up stored values or a frame size, lets the screen appear, taps, and then
// reads the outcome from the store, the audio requests or the recorded platform calls. Two
// subclasses add parameters, one for the stored switch states and one for frame sizes. Stored
// values and the frame size must be in place before openWelcome, because the screen is built from
// them and openMenuScene starts a default engine only when none is running.
class WelcomeScreenTest : public MenuSceneTest {
protected:
    // The 0.5 s that openMenuScene runs is enough for the screen to load and show, which happens
    // by 0.3 s. The result is null if the scene or the screen is missing, so callers assert on it
    // first.
    BubbleStart* openWelcome() {
        OnlyScene* menu = openMenuScene(OnlyScene::kShowWelcome);
        return menu ? menu->getWelcomeScreen() : nullptr;
    }
    engine::Widget* button(BubbleStart* welcome, const char* name) {
        return widgetOf<engine::Widget>(welcome, name);
    }
    engine::CheckBox* box(BubbleStart* welcome, const char* name) {
        return widgetOf<engine::CheckBox>(welcome, name);
    }
};

struct Switches {
    bool effectsOn; ///< stored as "MUSIC_ON"
    bool musicOn;   ///< stored as "SOUND_ON"
};

class WelcomeSwitchesTest : public WelcomeScreenTest,
                            public ::testing::WithParamInterface<Switches> {};

// A selected box means off. With effects on and music off, the effects box starts plain and the
// music box crossed. Tapping music stores SOUND_ON as true and clears its cross, while MUSIC_ON
// stays true.
TEST_P(WelcomeSwitchesTest, BoxesShowCrossedWhileOffAndEachFlipsItsOwnStoredName) {
    const Switches stored = GetParam();
    startEngine();
    HearControl* sound = HearControl::sharedSoundControl();
    sound->SetIsMusicOn(stored.effectsOn);
    sound->SetIsSoundOn(stored.musicOn);
    BubbleStart* welcome = openWelcome();
    ASSERT_NE(welcome, nullptr);
    engine::CheckBox* effects = box(welcome, "CheckBox_sound");
    engine::CheckBox* music = box(welcome, "CheckBox_music");
    ASSERT_NE(effects, nullptr);
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(effects->getTag(), BubbleStart::kEffectsSwitchTag);
    EXPECT_EQ(music->getTag(), BubbleStart::kMusicSwitchTag);
    EXPECT_EQ(effects->getSelectedState(), !stored.effectsOn);
    EXPECT_EQ(music->getSelectedState(), !stored.musicOn);

    // Drops what was requested while the screen opened, since music already on may have been
    // started then and would be taken for the tap's doing.
    audio->takeRequests();
    tap(music);
    EXPECT_EQ(store()->getBoolForKey("SOUND_ON", true), !stored.musicOn);
    EXPECT_EQ(store()->getBoolForKey("MUSIC_ON", true), stored.effectsOn);
    // Two inversions cancel out: the tap makes the music !stored.musicOn, and the box shows the
    // opposite of that.
    EXPECT_EQ(music->getSelectedState(), stored.musicOn);
    bool musicStarted = false;
    for (const engine::AudioRequest& request : audio->requests()) {
        musicStarted |= request.kind == engine::AudioRequest::Kind::PlayMusic;
    }
    EXPECT_EQ(musicStarted, !stored.musicOn) << "turning the music on starts it";

    tap(effects);
    EXPECT_EQ(store()->getBoolForKey("MUSIC_ON", true), !stored.effectsOn);
    // The music key must keep the value the first tap gave it, not return to the one the test
    // began with.
    EXPECT_EQ(store()->getBoolForKey("SOUND_ON", true), !stored.musicOn);
    EXPECT_EQ(effects->getSelectedState(), stored.effectsOn);
    EXPECT_FALSE(welcome->isBusy());
}

INSTANTIATE_TEST_SUITE_P(StoredSwitches, WelcomeSwitchesTest,
                         ::testing::Values(Switches{true, true}, Switches{true, false},
                                           Switches{false, true}, Switches{false, false}),
                         [](const ::testing::TestParamInfo<Switches>& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // differ within the suite, hence names such as EffectsOnMusicOff.
                             return std::string(info.param.effectsOn ? "EffectsOn" : "EffectsOff") +
                                    (info.param.musicOn ? "MusicOn" : "MusicOff");
                         });

TEST_F(WelcomeScreenTest, LikeAndShareLeaveItUsableAndPlayOpensTheLevelMapOnce) {
    BubbleStart* welcome = openWelcome();
    ASSERT_NE(welcome, nullptr);
    EXPECT_EQ(UserData::sharedUserData()->currentLevel, 0);

    tap(button(welcome, "btn_like"));
    tap(button(welcome, "btn_share"));
    tap(button(welcome, "btn_like"));
    EXPECT_EQ(callsOf("callViewInMarket").size(), 2u);
    EXPECT_EQ(callsOf("callShare").size(), 1u);
    EXPECT_FALSE(welcome->isBusy());

    // Play and at once like: the second press comes while the screen is going.
    const engine::Vec2 like = centreOf(button(welcome, "btn_like"));
    // tapAt runs a single frame, whereas tap would wait another 0.2 s and let the screen go before
    // the second press. The like button's place was taken beforehand for the same reason: it may
    // no longer be there to ask.
    tapAt(centreOf(button(welcome, "btn_play")));
    tapAt(like);
    runSeconds(0.3f);
    EXPECT_EQ(callsOf("callViewInMarket").size(), 2u);
    OnlyScene* menu = OnlyScene::running();
    EXPECT_EQ(menu->getWelcomeScreen(), nullptr);
    ASSERT_NE(menu->getLevelMap(), nullptr);
    EXPECT_EQ(menu->getLevelMap()->getParent(), menu);
}

struct ScreenCase {
    float frameWidth, frameHeight;
    float playX, playY;   ///< where the layout's (360, 500) lands
    float musicX, musicY; ///< the music switch, 130 below the top edge
};

class WelcomeScreenShapeTest : public WelcomeScreenTest,
                               public ::testing::WithParamInterface<ScreenCase> {};

// A 1536 x 2048 frame is 960 units wide at a height of 1280, so the 720-wide column starts at (960
// - 720) / 2 = 120 and play moves from 360 to 480. A 540 x 1110 frame is 1480 units high at a
// width of 720. Half of the extra 200 raises play from 500 to 600, while the switch keeps its
// distance to the top: 1480 - 130 = 1350.
TEST_P(WelcomeScreenShapeTest, StandsInTheMiddleOfTheScreenItsSwitchesInTheTopCorners) {
    const ScreenCase screen = GetParam();
    startEngine(screen.frameWidth, screen.frameHeight);
    BubbleStart* welcome = openWelcome();
    ASSERT_NE(welcome, nullptr);
    const engine::Vec2 play = centreOf(button(welcome, "btn_play"));
    EXPECT_NEAR(play.x, screen.playX, 1e-2);
    EXPECT_NEAR(play.y, screen.playY, 1e-2);
    const engine::Vec2 music = centreOf(box(welcome, "CheckBox_music"));
    EXPECT_NEAR(music.x, screen.musicX, 1e-2);
    EXPECT_NEAR(music.y, screen.musicY, 1e-2);
    // Shows that touches are matched against the shifted layout too, not only that it is drawn
    // there.
    tap(button(welcome, "btn_like"));
    EXPECT_EQ(callsOf("callViewInMarket").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Screens, WelcomeScreenShapeTest,
                         ::testing::Values(ScreenCase{720, 1280, 360, 500, 220, 1150},
                                           // 960 x 1280: the column from 120
                                           ScreenCase{1536, 2048, 480, 500, 340, 1150},
                                           // 720 x 1480: the layout 100 up, the switches 200
                                           ScreenCase{540, 1110, 360, 600, 220, 1350}),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                             return frameName(info.param.frameWidth, info.param.frameHeight);
                         });

TEST_F(WelcomeScreenTest, AsksForTheStartRewardOnceASecondAfterEachAppearance) {
    startEngine();
    engine::Director::getInstance()->runWithScene(OnlyScene::scene(OnlyScene::kShowWelcome));
    runSeconds(0.3f); // loaded at 0.2 s, shown at the next 0.1 s check
    ASSERT_NE(OnlyScene::running()->getWelcomeScreen(), nullptr);
    // 0.9 s after the screen appeared nothing has been asked yet. The next 0.2 s pass the
    // one-second mark, and three more seconds show that the request does not repeat. The scene is
    // run directly because openMenuScene would hide the moment of appearance inside its own wait.
    runSeconds(0.9f);
    EXPECT_TRUE(callsOf("callStartRewardAwaken").empty());
    runSeconds(0.2f);
    EXPECT_EQ(callsOf("callStartRewardAwaken").size(), 1u);
    runSeconds(3.0f);
    EXPECT_EQ(callsOf("callStartRewardAwaken").size(), 1u);
}

} // namespace
} // namespace menutest
