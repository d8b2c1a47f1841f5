/*
 * Checks how sound requests by name become requests to the audio engine, using a recording engine
 * and a clock, `now`, that the tests move by hand. Effects pass through a table lookup, an on/off
 * switch and a minimum gap per file, and bombs also wait in a queue that upPlayEffect() empties
 * frame by frame. Music has its own switch and remembers a track to restart. The switch names are
 * crossed: SetIsMusicOn governs the effects and SetIsSoundOn the music, both here and in the
 * stored record.
 */
#include "ProgressTestSupport.h"

#include "EngineTestSupport.h"

namespace {

using progresstest::ProgressTest;
using Kind = engine::AudioRequest::Kind;

class HearControlTest : public ProgressTest {
protected:
    // The first call makes the control, which then reads the table and the stored switches and
    // preloads the effects. A test that changes the assets or the record has to do so before that
    // call.
    HearControl* sound() { return HearControl::sharedSoundControl(); }

    /// The requests of one kind since the last take, as paths.
    std::vector<std::string> takePaths(Kind kind) {
        // The take removes requests of every kind, so those that do not match are lost. A test
        // interested in two kinds must take the whole list itself.
        std::vector<std::string> paths;
        for (const engine::AudioRequest& request : audio->takeRequests()) {
            if (request.kind == kind) {
                paths.push_back(request.path);
            }
        }
        return paths;
    }
};

TEST_F(HearControlTest, TheTableIsReadAndEveryEffectPreloaded) {
    HearControl* control = sound();
    ASSERT_EQ(control->getSounds().size(), 8u);
    EXPECT_EQ(control->getSounds()[2].timepiece, 250);
    EXPECT_EQ(control->getSounds()[4].timepiece, 0); // no "timepiece"
    EXPECT_EQ(control->getCurrentMusicName(), "bgm");
    const std::vector<std::string> preloaded = takePaths(Kind::PreloadEffect);
    // Eight entries less "bgm" make seven, so the other music track is preloaded like an effect.
    EXPECT_EQ(preloaded.size(), 7u) << "all but bgm, open or not";
    EXPECT_EQ(std::count(preloaded.begin(), preloaded.end(), "voice/bgm.ogg"), 0);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 1.0f);
}

TEST_F(HearControlTest, OnlyAnEntryOpenedByTheLiteralTrueIsFound) {
    sound()->playEffect("shoot", false);
    sound()->playEffect("no_such_sound", false);
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"voice/shoot.ogg"});
}

TEST_F(HearControlTest, AMissingNameIsLoggedOnceNamingTheTable) {
    HearControl* control = sound();
    std::vector<std::string> lines;
    {
        testing_support::LogCapture log;
        // Four requests for two names must give two lines: the log is limited per name, so
        // "closed_one" is still reported after "no_such_sound" and the later repeat is not.
        for (const char* name : {"no_such_sound", "no_such_sound", "closed_one", "no_such_sound"}) {
            control->playEffect(name, false);
        }
        lines = log.lines;
    }
    engine::setLogQuiet(true);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("voice/voice.json"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("\"no_such_sound\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("\"closed_one\""), std::string::npos) << lines[1];
}

TEST_F(HearControlTest, TheSameFileIsNotRestartedWithin69Milliseconds) {
    struct Step {
        int atMillis;
        bool plays;
    };
    // The gap counts from the last time the file played, not from the last request: the refused
    // request at 68 does not delay the one at 69. After that 100 is only 31 ms later and is
    // refused, while 138 is exactly 69 ms later and plays.
    const Step steps[] = {{0, true},  {30, false},  {68, false},
                          {69, true}, {100, false}, {138, true}};
    const int64_t start = now;
    for (const Step& step : steps) {
        now = start + step.atMillis;
        // The list keeps growing during the test, so each step is judged by the difference in its
        // length.
        const size_t before = playedEffects().size();
        sound()->playEffect("eliminate", false);
        EXPECT_EQ(playedEffects().size() - before, step.plays ? 1u : 0u) << step.atMillis;
    }
    // Another file has its own time.
    sound()->playEffect("shoot", false);
    EXPECT_EQ(playedEffects().back(), "voice/shoot.ogg");
}

TEST_F(HearControlTest, TheRuleHoldsWhereTheMillisecondsWrap) {
    // In 31 bits the first time is 2147483627 and the second, 40 ms later, is 19. A plain
    // difference would be negative; adding 2147483648 gives back 40, which is refused. The third
    // time is 49, so 70 ms have passed and the effect plays, making two in all.
    now = 0x7fffffffLL - 20; // the 31-bit time wraps 20 ms from here
    sound()->playEffect("eliminate", false);
    now += 40;
    sound()->playEffect("eliminate", false);
    now += 30; // 70 ms after the first
    sound()->playEffect("eliminate", false);
    EXPECT_EQ(playedEffects().size(), 2u);
}

TEST_F(HearControlTest, BombRequestsOfOneFrameAreSpreadOverManyFrames) {
    HearControl* control = sound();
    for (int i = 0; i < 10; ++i) {
        control->playEffect("bomb", false);
    }
    // A bomb request only joins the queue. Nothing sounds until upPlayEffect() runs.
    EXPECT_TRUE(playedEffects().empty());
    EXPECT_EQ(control->queuedEffectCount(), 10u);

    std::vector<int64_t> releasedAt;
    int frame = 0;
    // Four frames are 68 ms, one short of the gap, so releases are at least five frames or 85 ms
    // apart. Ten bombs therefore need at least 45 frames after the first, well within the limit of
    // 200.
    for (; frame < 200 && releasedAt.size() < 10; ++frame) {
        now += 17; // a frame at 60 Hz
        const size_t before = playedEffects().size();
        control->upPlayEffect();
        const size_t released = playedEffects().size() - before;
        ASSERT_LE(released, 1u) << "one at a time";
        if (released == 1) {
            EXPECT_EQ(playedEffects().back(), "voice/bubblebomb.mp3");
            releasedAt.push_back(now);
        }
    }
    ASSERT_EQ(releasedAt.size(), 10u);
    EXPECT_GE(frame, 10);
    for (size_t i = 1; i < releasedAt.size(); ++i) {
        EXPECT_GE(releasedAt[i] - releasedAt[i - 1], 69) << i;
    }
}

TEST_F(HearControlTest, WithEffectsOffNothingPlaysOrWaits) {
    HearControl* control = sound();
    control->playEffect("bomb", false);
    EXPECT_TRUE(control->SetIsMusicOn(false)) << "answers the previous value";
    EXPECT_FALSE(UserData::sharedUserData()->GetIsMusicOn()) << "stored as MUSIC_ON";
    EXPECT_TRUE(UserData::sharedUserData()->GetIsSoundOn());
    EXPECT_EQ(takePaths(Kind::StopAllEffects).size(), 1u);
    control->playEffect("eliminate", false);
    control->playEffect("bomb", false);
    // These 20 frames last 340 ms, far longer than the gap of 69 ms, so a bomb still waiting would
    // have had time to sound.
    for (int frame = 0; frame < 20; ++frame) {
        now += 17;
        control->upPlayEffect();
    }
    EXPECT_TRUE(playedEffects().empty()) << "a bomb queued before the switch stays silent too";
    EXPECT_EQ(control->queuedEffectCount(), 0u);
}

TEST_F(HearControlTest, MusicOffAndOnRestartsTheRecordedTrack) {
    HearControl* control = sound();
    control->playBackgroundMusic("bgm", true);
    control->playBackgroundMusic("menu_theme", true); // only recorded while a track plays
    std::vector<engine::AudioRequest> requests = audio->takeRequests();
    ASSERT_EQ(std::count_if(requests.begin(), requests.end(),
                            [](const auto& r) { return r.kind == Kind::PlayMusic; }),
              1);
    EXPECT_EQ(audio->currentMusicPath(), "voice/bgm.ogg");

    EXPECT_TRUE(control->SetIsSoundOn(false));
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_FALSE(UserData::sharedUserData()->GetIsSoundOn()) << "stored as SOUND_ON";
    // This request is not recorded either: the track started below is still "menu_theme", the last
    // one named while the switch was on.
    control->playBackgroundMusic("bgm", true); // the switch is off: nothing starts
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());

    EXPECT_FALSE(control->SetIsSoundOn(true));
    // The earlier take emptied the list, so a PlayMusic request found here can only come from
    // switching the music on again.
    requests = audio->takeRequests();
    auto started = std::find_if(requests.begin(), requests.end(),
                                [](const auto& r) { return r.kind == Kind::PlayMusic; });
    ASSERT_NE(started, requests.end());
    EXPECT_EQ(started->path, "voice/menu.ogg");
    EXPECT_TRUE(started->loop);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

TEST_F(HearControlTest, ResumeRespectsTheMusicSwitch) {
    HearControl* control = sound();
    control->playBackgroundMusic("bgm", true);
    control->pauseBackgroundMusic();
    control->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    control->SetIsSoundOn(false);
    // Drops the resume request made while the switch was on, which the check below would otherwise
    // find.
    audio->takeRequests();
    control->pauseBackgroundMusic();
    control->resumeBackgroundMusic();
    EXPECT_TRUE(takePaths(Kind::ResumeMusic).empty());
}

TEST_F(HearControlTest, ABrokenTableLeavesNothingToPlay) {
    useChangedAssets(R"({"debug": false})");
    // The stream is a temporary and closes at the end of this statement, so the broken text is on
    // disk before sound() first reads the table. Only the scratch copy changes, not the fixtures.
    std::ofstream(dataFolder + "/assets/voice/voice.json", std::ios::trunc) << "[1, 2";
    testing_support::LogCapture log;
    HearControl* control = sound();
    EXPECT_TRUE(control->getSounds().empty());
    EXPECT_TRUE(log.contains("voice/voice.json: not a JSON object; no sounds"));
    control->playEffect("eliminate", false);
    control->playBackgroundMusic("bgm", true);
    EXPECT_TRUE(audio->playedEffects().empty());
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(HearControlTest, TheSwitchesStartFromTheStoredRecord) {
    // Only the record is changed, before any control exists, so the answers below show what the
    // control reads when it is made.
    UserData::sharedUserData()->SetIsMusicOn(false);
    UserData::sharedUserData()->SetIsSoundOn(false);
    EXPECT_FALSE(sound()->GetIsMusicOn());
    EXPECT_FALSE(sound()->GetIsSoundOn());
}

} // namespace
