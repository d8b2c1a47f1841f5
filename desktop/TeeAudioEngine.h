#pragma once
// Plays through a real audio engine while recording every request as the
// recording engine does, and answers the game as the recording engine
// would. A window that records a replay uses it, so the recorded run and its
// headless replay (which records only) see the same answers and dump the
// same sound requests. Owns the engine it plays through.

#include "platform/RecordingAudioEngine.h"

#include <memory>

namespace desktop {

class TeeAudioEngine : public engine::RecordingAudioEngine {
public:
    explicit TeeAudioEngine(std::unique_ptr<engine::AudioEngine> speakers)
        : m_speakers(std::move(speakers)) {}

    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override;
    void preloadEffect(const std::string& path) override;
    unsigned int playEffect(const std::string& path) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;

private:
    std::unique_ptr<engine::AudioEngine> m_speakers;
};

} // namespace desktop
