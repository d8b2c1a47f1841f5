// The recording stand-in (what tests and headless dumps see), the current
// instance, and the SDL_mixer engine on SDL's dummy audio driver.

#include "EngineTestSupport.h"
#include "backend/SdlAudioEngine.h"
#include "platform/FileUtils.h"
#include "platform/RecordingAudioEngine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

using engine::AudioRequest;
using Kind = engine::AudioRequest::Kind;

// Ten calls change or request something and ten requests are expected: the
// isBackgroundMusicPlaying() queries between them leave no entry.
TEST(RecordingAudioEngineTest, RemembersEveryRequestInOrderWithTheMusicState) {
    engine::RecordingAudioEngine audio;
    audio.preloadEffect("voice/shoot.mp3");
    audio.playBackgroundMusic("voice/bgm.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    unsigned int first = audio.playEffect("voice/shoot.mp3");
    unsigned int second = audio.playEffect("voice/bomb.mp3");
    // Both volumes lie outside 0 to 1 and are clamped to the nearer end: 1.7 reads back as 1.0 and
    // -2.0 as 0.0.
    audio.setEffectsVolume(1.7f);
    audio.setBackgroundMusicVolume(-2.0f);
    audio.stopAllEffects();
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    EXPECT_GT(first, 0u);
    EXPECT_NE(first, second);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.0f);
    // Lists played effects only, so the earlier preload of shoot.mp3 adds no second entry.
    EXPECT_EQ(audio.playedEffects(),
              (std::vector<std::string>{"voice/shoot.mp3", "voice/bomb.mp3"}));

    const std::vector<Kind> expected = {
        Kind::PreloadEffect,  Kind::PlayMusic,  Kind::PauseMusic,    Kind::ResumeMusic,
        Kind::PlayEffect,     Kind::PlayEffect, Kind::EffectsVolume, Kind::MusicVolume,
        Kind::StopAllEffects, Kind::StopMusic};
    std::vector<AudioRequest> requests = audio.takeRequests();
    // Fatal on a mismatch, because the loop and the checks after it index into requests.
    ASSERT_EQ(requests.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(requests[i].kind, expected[i]) << i;
    }
    EXPECT_TRUE(requests[1].loop);
    EXPECT_EQ(requests[1].path, "voice/bgm.mp3");
    // Index 5 is the second playEffect(), so the recorded id is the one its caller got.
    EXPECT_EQ(requests[5].id, second);
    EXPECT_TRUE(audio.requests().empty()) << "taken";
}

TEST(RecordingAudioEngineTest, StopsGrowingAtItsLimit) {
    engine::setLogQuiet(true);
    engine::RecordingAudioEngine audio;
    // Five calls beyond the limit: the list stays at kMaxRequests and the surplus is counted in
    // droppedCount().
    for (size_t i = 0; i < engine::RecordingAudioEngine::kMaxRequests + 5; ++i) {
        audio.playEffect("voice/pop.wav");
    }
    EXPECT_EQ(audio.requests().size(), engine::RecordingAudioEngine::kMaxRequests);
    EXPECT_EQ(audio.droppedCount(), 5u);
    engine::setLogQuiet(false);
}

TEST(AudioEngineInstanceTest, DefaultsToRecordingAndOwnsWhatIsInstalled) {
    // Drops whatever an earlier test installed, so that getInstance() has to create the default.
    engine::AudioEngine::destroyInstance();
    auto* recording =
        dynamic_cast<engine::RecordingAudioEngine*>(engine::AudioEngine::getInstance());
    ASSERT_NE(recording, nullptr);
    EXPECT_EQ(engine::AudioEngine::getInstance(), recording) << "one instance";

    auto installed = std::make_unique<engine::RecordingAudioEngine>();
    // Taken before the move, which leaves the unique_ptr empty; the pointer is dead after
    // destroyInstance() below.
    engine::AudioEngine* raw = installed.get();
    engine::AudioEngine::setInstance(std::move(installed));
    EXPECT_EQ(engine::AudioEngine::getInstance(), raw);
    engine::AudioEngine::destroyInstance();
}

/// A 20 ms, 8-bit mono WAV file of silence.
std::vector<uint8_t> tinyWav() {
    const uint32_t rate = 8000;
    // 8000 / 50 = 160 samples, one byte each; with the 44 header bytes the file is 204 bytes long.
    const uint32_t samples = rate / 50;
    std::vector<uint8_t> bytes;
    auto text = [&](const char* s) { // byte by byte: GCC 12 misreads a range insert here
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(s[i]));
    };
    // WAV numbers are little-endian: 8000 is 0x1F40 and is written as 40 1F 00 00.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        bytes.push_back(static_cast<uint8_t>(v));
        bytes.push_back(static_cast<uint8_t>(v >> 8));
    };
    text("RIFF");
    // The RIFF size leaves out its own tag and length field: 204 - 8 = 196 = 36 + 160.
    u32(36 + samples);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(rate);
    // Bytes per second, equal to the sample rate because a frame is one channel of one byte.
    u32(rate);
    u16(1);
    u16(8);
    text("data");
    u32(samples);
    // 8-bit WAV samples are unsigned, so silence is the midpoint 128, not 0.
    bytes.insert(bytes.end(), samples, 128);
    return bytes;
}

// Gives each test an asset folder of its own with one playable file, voice/pop.wav. The tests hold
// their SdlAudioEngine as a local, so it is gone before TearDown() deletes the folder.
class SdlAudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to be set before a test constructs its engine, since SDL reads the variable when
        // audio is initialised.
        setenv("SDL_AUDIODRIVER", "dummy", 1); // no sound card needed
        root =
            std::filesystem::temp_directory_path() /
            ("bubble-audio-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::create_directories(root / "voice");
        std::vector<uint8_t> wav = tinyWav();
        FILE* file = std::fopen((root / "voice" / "pop.wav").c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(wav.data(), 1, wav.size(), file);
        std::fclose(file);
        engine::FileUtils::getInstance()->setAssetRoot(root.string());
    }
    void TearDown() override {
        engine::FileUtils::getInstance()->setAssetRoot("");
        std::filesystem::remove_all(root);
    }
    std::filesystem::path root;
};

TEST_F(SdlAudioEngineTest, PlaysEffectsAndReportsMissingFilesOnce) {
    engine::SdlAudioEngine audio;
    ASSERT_TRUE(audio.isOpen());
    testing_support::LogCapture capture;
    audio.preloadEffect("voice/pop.wav");
    EXPECT_GT(audio.playEffect("voice/pop.wav"), 0u);
    EXPECT_EQ(audio.playEffect("voice/none.wav"), 0u);
    EXPECT_EQ(audio.playEffect("voice/none.wav"), 0u);
    // One line for the two failed plays, and none from the preload or the successful play before
    // them.
    EXPECT_EQ(capture.lines.size(), 1u);
    EXPECT_TRUE(capture.contains("voice/none.wav"));

    // A playable file beside the asset folder, as a crafted sound table might name it.
    const std::filesystem::path outside =
        root.parent_path() / (root.filename().string() + "-outside.wav");
    // The same bytes as pop.wav, so the 0 below comes from the path and not from a file that
    // cannot be decoded.
    std::vector<uint8_t> wav = tinyWav();
    FILE* file = std::fopen(outside.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(wav.data(), 1, wav.size(), file);
    std::fclose(file);
    EXPECT_EQ(audio.playEffect("../" + outside.filename().string()), 0u)
        << "paths outside the assets are refused";
    EXPECT_TRUE(capture.contains("refused"));
    std::filesystem::remove(outside);

    audio.setEffectsVolume(0.25f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.25f);
    audio.stopAllEffects();
}

TEST_F(SdlAudioEngineTest, ASoundFileThatDoesNotDecodeIsLoggedOnceByName) {
    std::vector<uint8_t> cut = tinyWav();
    // 204 - 40 leaves 164 bytes: the data chunk still announces 160 samples but only 120 follow.
    cut.resize(cut.size() - 40); // the data chunk says more than there is
    const std::vector<uint8_t> notAudio = {'R', 'I', 'F', 'F', 1, 2, 3, 4, 'x', 'y'};
    for (const auto& [name, bytes] : {std::pair{"cut.wav", cut}, std::pair{"junk.wav", notAudio}}) {
        FILE* file = std::fopen((root / "voice" / name).c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    engine::SdlAudioEngine audio;
    ASSERT_TRUE(audio.isOpen());
    testing_support::LogCapture capture;
    // Repeats show that a failure is logged once per file and use: junk.wav gets one line as an
    // effect and another as music. Starting music returns nothing here, so the log is what shows
    // its failure.
    for (int time = 0; time < 3; ++time) {
        EXPECT_EQ(audio.playEffect("voice/cut.wav"), 0u);
        EXPECT_EQ(audio.playEffect("voice/junk.wav"), 0u);
        audio.playBackgroundMusic("voice/junk.wav", true);
    }
    EXPECT_EQ(capture.count({"voice/cut.wav", "not a playable effect"}), 1);
    EXPECT_EQ(capture.count({"voice/junk.wav", "not a playable effect"}), 1);
    EXPECT_EQ(capture.count({"voice/junk.wav", "not playable music"}), 1);
}

TEST_F(SdlAudioEngineTest, MusicStartsPausesAndStops) {
    engine::SdlAudioEngine audio;
    ASSERT_TRUE(audio.isOpen());
    // Looped because the file lasts only 20 ms and could otherwise end before the checks below.
    audio.playBackgroundMusic("voice/pop.wav", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    // The missing file is expected to be reported, so the log is silenced for this call and
    // switched back on afterwards for later tests.
    engine::setLogQuiet(true);
    audio.playBackgroundMusic("voice/missing.ogg", true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    engine::setLogQuiet(false);
}

} // namespace
