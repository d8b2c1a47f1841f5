/*
 * Drives the application through launch, background, foreground and shutdown on a headless
 * backend, and checks what each leaves behind. launch() makes the backend before the application,
 * because run() needs a frame size to choose its resolution policy from. The results are read from
 * the director, the globals, the stored settings, the recorded platform calls and the analytics
 * lines. A test that launches more than once calls quit() in between, which drops the state in
 * memory but leaves the settings file, so the next launch is a later run of the same installation.
 */
#include "shell/AppDelegate.h"
#include "ProgressTestSupport.h"

#include "backend/NullBackend.h"
#include "core/Scene.h"

#include <rapidjson/document.h>

#include <cmath>

namespace {

using progresstest::ProgressTest;

class AppDelegateTest : public ProgressTest {
protected:
    // The application goes first, because its destructor deletes the game's single instances and
    // must run while the simulated device is still set up. The backend is a member and lives until
    // the fixture itself is destroyed.
    void TearDown() override {
        app.reset();
        ProgressTest::TearDown();
    }

    /// Launches the application on a frame of width x height pixels.
    void launch(float width, float height) {
        // quit() leaves the old backend in place, so on a later launch the new one is constructed
        // before the old one is destroyed.
        backend = std::make_unique<engine::NullBackend>(width, height);
        app = std::make_unique<AppDelegate>();
        // ASSERT_TRUE needs a function returning void, and a failure leaves this helper only, not
        // the test that called it.
        ASSERT_TRUE(app->run());
    }

    /// Ends the process: the application, the director and the store go.
    void quit() {
        // The application goes while the director still exists, the reverse of the order tested in
        // TheApplicationEndsAfterTheDirectorAsTheHostsDo. Draining the pool releases what the
        // director's end left there. restart() then closes the settings store and clears the
        // recorded calls, so the next launch is checked on its own calls only.
        app.reset();
        engine::Director::destroyInstance();
        engine::AutoreleasePool::getInstance()->drain();
        restart();
        umeng::MobClickCpp::end();
    }

    static engine::Director* director() { return engine::Director::getInstance(); }

    /// The analytics lines since the last take, parsed.
    static std::vector<rapidjson::Document> analyticsEvents() {
        // Taking the lines empties the list, so a test can call this once just to discard earlier
        // events. A rapidjson document cannot be copied, which is why each one is made in place
        // and then parsed.
        std::vector<rapidjson::Document> events;
        for (const std::string& line : umeng::MobClickCpp::takeRecentLines()) {
            events.emplace_back();
            events.back().Parse(line.c_str());
            EXPECT_TRUE(events.back().IsObject()) << line;
        }
        return events;
    }

    // Each document must have a string member "event", since rapidjson asserts on a missing one.
    static std::vector<std::string> eventNames(const std::vector<rapidjson::Document>& events) {
        std::vector<std::string> names;
        for (const auto& event : events) {
            names.push_back(event["event"].GetString());
        }
        return names;
    }

    std::unique_ptr<engine::NullBackend> backend;
    std::unique_ptr<AppDelegate> app;
};

TEST_F(AppDelegateTest, TheScreenDecidesThePolicyAndThePlayColumn) {
    struct Screen {
        float width, height;
        engine::ResolutionPolicy policy;
        float visibleWidth, visibleHeight;
        // Equals the frame's width in pixels on the FixedWidth rows, but 720 design units on the
        // FixedHeight rows.
        float playWidth;
        bool centred;
        float columnOffset;
    };
    using engine::ResolutionPolicy;
    // Height over width decides: above 1.6 the width is fixed at 720, otherwise the height at
    // 1280. For 1440 x 2960 the scale is 1440 / 720 = 2, so 2960 / 2 = 1480 units are visible. For
    // 1536 x 2048 it is 2048 / 1280 = 1.6, giving 1536 / 1.6 = 960 units across, and the centred
    // column starts at (960 - 720) / 2 = 120.
    const Screen screens[] = {
        {1080, 1920, ResolutionPolicy::FixedWidth, 720, 1280, 1080, false, 0},
        {1440, 2960, ResolutionPolicy::FixedWidth, 720, 1480, 1440, false, 0},
        {720, 1280, ResolutionPolicy::FixedWidth, 720, 1280, 720, false, 0},
        {1536, 2048, ResolutionPolicy::FixedHeight, 960, 1280, 720, true, 120},
        {800, 1280, ResolutionPolicy::FixedHeight, 800, 1280, 720, true, 40}, // exactly 1.6
        {1280, 800, ResolutionPolicy::FixedHeight, 2048, 1280, 720, true, 664},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(std::to_string(int(screen.width)) + "x" + std::to_string(int(screen.height)));
        launch(screen.width, screen.height);
        GlobalData* globals = GlobalData::sharedGlobalData();
        EXPECT_EQ(director()->getResolutionPolicy(), screen.policy);
        EXPECT_NEAR(director()->getVisibleSize().width, screen.visibleWidth, 0.01);
        EXPECT_NEAR(director()->getVisibleSize().height, screen.visibleHeight, 0.01);
        EXPECT_FLOAT_EQ(globals->playWidth, screen.playWidth);
        EXPECT_EQ(globals->centrePlayColumn, screen.centred);
        EXPECT_NEAR(globals->getPlayColumnOffset(), screen.columnOffset, 0.01);
        // The column is 720 design units on every screen, whatever playWidth holds.
        EXPECT_FLOAT_EQ(globals->getPlayColumnWidth(), 720.0f);
        // Without this the next row would meet the globals and the director set up for the
        // previous screen.
        quit();
    }
}

TEST_F(AppDelegateTest, LaunchRunsItsStepsInOrder) {
    launch(1080, 1920);
    EXPECT_EQ(calledMethods(),
              (std::vector<std::string>{"showLaunchAd", "onEvent", "callOnRewardAwaken"}))
        << "the first run's unlock event comes from the globals in between";
    // The analytics lines are a separate record from the platform calls above, so the order is
    // checked within each list but not between the two. The indices used below rely on this order
    // of names.
    const auto events = analyticsEvents();
    EXPECT_EQ(eventNames(events),
              (std::vector<std::string>{"start", "user_level", "start_level", "finish_level"}));
    const std::string key = events[0]["app_key"].GetString();
    EXPECT_EQ(key.size(), 24u);
    // npos means that no character falls outside the hexadecimal digits, so the key is checked for
    // its form and not for its value.
    EXPECT_EQ(key.find_first_not_of("0123456789abcdefABCDEF"), std::string::npos) << key;
    EXPECT_STREQ(events[0]["channel"].GetString(), "google");
    EXPECT_STREQ(events[2]["level"].GetString(), "01");
    EXPECT_STREQ(events[3]["level"].GetString(), "01");
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60.0);
    ASSERT_NE(director()->getRunningScene(), nullptr);

    // The events are in the data folder too, one JSON line each.
    std::ifstream file(dataFolder + "/" + umeng::MobClickCpp::kLogFileName);
    // Taking the recent lines above did not shorten the file, which still holds all four events.
    std::string line;
    int lines = 0;
    while (std::getline(file, line)) {
        ++lines;
        EXPECT_NE(line.find("\"time\":"), std::string::npos) << line;
    }
    EXPECT_EQ(lines, 4);
}

TEST_F(AppDelegateTest, OnlyTheFirstLaunchWritesTheSoundDefaults) {
    launch(1080, 1920);
    auto values = storedValues();
    EXPECT_EQ(values["FIRST_TIME_VALUE"], "bool=true");
    EXPECT_EQ(values["SOUND_VOLUME_PERCENT"], "float=50");
    EXPECT_EQ(values["MUSIC_VOLUME_PERCENT"], "float=50");
    store()->setFloatForKey("SOUND_VOLUME_PERCENT", 20.0f); // the player's choice
    quit();

    // Read after quit() has closed the store, so this is what the file kept, the changed volume of
    // 20 included. The second launch uses a screen with the other resolution policy, so that path
    // is shown to write nothing either.
    const auto before = storedValues();
    launch(1536, 2048);
    EXPECT_EQ(storedValues(), before) << "a later launch writes nothing at all";
    EXPECT_FLOAT_EQ(store()->getFloatForKey("SOUND_VOLUME_PERCENT"), 20.0f);
}

TEST_F(AppDelegateTest, BackgroundStopsTheFrameLoopAndTheMusic) {
    launch(1080, 1920);
    HearControl::sharedSoundControl()->playBackgroundMusic("bgm", true);
    ASSERT_TRUE(audio->isBackgroundMusicPlaying());
    // The controlled clock is not moved in this test, so the session length comes from the frames
    // alone: 30 frames of 1/60 s are the 0.5 s expected below.
    backend->runFrames(30);
    analyticsEvents(); // the first scene's own events (the welcome screen's level "03")

    app->applicationDidEnterBackground();
    EXPECT_FALSE(director()->isAnimating());
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    auto events = analyticsEvents();
    ASSERT_EQ(eventNames(events), std::vector<std::string>{"background"});
    EXPECT_NEAR(events[0]["session_seconds"].GetDouble(), 0.5, 0.002) << "the frame hook ran";
    // Counted after the switch to the background, so the five backend frames that follow must add
    // nothing.
    const unsigned long frames = director()->getTotalFrames();
    backend->runFrames(5);
    EXPECT_EQ(director()->getTotalFrames(), frames) << "no frame runs in the background";

    app->applicationWillEnterForeground();
    EXPECT_TRUE(director()->isAnimating());
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(eventNames(analyticsEvents()), std::vector<std::string>{"foreground"});
}

TEST_F(AppDelegateTest, MusicSwitchedOffStaysOffInTheForeground) {
    launch(1080, 1920);
    HearControl::sharedSoundControl()->playBackgroundMusic("bgm", true);
    // In HearControl this is the switch for the music, while SetIsMusicOn governs the effects.
    // Coming to the foreground must not override it.
    HearControl::sharedSoundControl()->SetIsSoundOn(false);
    app->applicationDidEnterBackground();
    app->applicationWillEnterForeground();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(AppDelegateTest, TheApplicationEndsAfterTheDirectorAsTheHostsDo) {
    // This screen sets centrePlayColumn to true, so the false expected at the end can only come
    // from new globals.
    launch(1536, 2048);
    backend->runFrames(2);
    // Run-time state that only a kept instance would still hold.
    UserData::sharedUserData()->currentLevel = 9;
    GlobalData::sharedGlobalData()->setGiftBubbleNum(4);
    HearControl::sharedSoundControl()->playBackgroundMusic("bgm", true);
    // A track is already playing, so this name is only recorded. A kept instance would therefore
    // not answer "bgm" below.
    HearControl::sharedSoundControl()->playBackgroundMusic("menu_theme", true);
    engine::Director::destroyInstance();
    app.reset(); // deletes every single instance; nothing may touch the gone director
    EXPECT_FALSE(engine::Director::hasInstance());
    // Each getter from here on makes a new instance, which the fixture's TearDown deletes again.
    EXPECT_EQ(UiConfig::getInstance()->getMaxConfigLevel(nullptr), -1) << "a new, empty one";
    EXPECT_EQ(UserData::sharedUserData()->currentLevel, 1);
    EXPECT_EQ(GlobalData::sharedGlobalData()->getGiftBubbleNum(), 0);
    EXPECT_FALSE(GlobalData::sharedGlobalData()->centrePlayColumn);
    EXPECT_EQ(HearControl::sharedSoundControl()->getCurrentMusicName(), "bgm");
}

} // namespace
