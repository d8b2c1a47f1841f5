#pragma once
// An audio engine without a device: it keeps the music state a real one would
// have and remembers every request, in order, so tests and headless dumps can
// see which sounds were asked for. Made by AudioEngine::getInstance() when no
// host installed another, or by a host with setInstance().

#include "platform/AudioEngine.h"

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

struct AudioRequest {
    enum class Kind {
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        MusicVolume,
        PreloadEffect,
        PlayEffect,
        StopAllEffects,
        EffectsVolume,
    };
    Kind kind;
    std::string path;    ///< music or effect path; empty for the others
    bool loop = false;   ///< PlayMusic only
    float volume = 0.0f; ///< the clamped volume of the volume requests
    unsigned int id = 0; ///< PlayEffect only: the id handed back

    /// Stable lower-case name of a kind, as dumps write it ("play_effect", ...).
    static const char* kindName(Kind kind);
};

class RecordingAudioEngine : public AudioEngine {
public:
    /// Requests kept at most; later ones are counted in droppedCount() instead,
    /// so a long unattended run cannot grow without bound.
    static constexpr size_t kMaxRequests = 100000;

    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return m_musicStarted && !m_musicPaused; }
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override { return m_musicVolume; }

    void preloadEffect(const std::string& path) override;
    unsigned int playEffect(const std::string& path) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override { return m_effectsVolume; }

    /// Every request since the start or the last take, oldest first.
    const std::vector<AudioRequest>& requests() const { return m_requests; }
    /// Hands over the requests so far and starts a new list.
    std::vector<AudioRequest> takeRequests();
    size_t droppedCount() const { return m_droppedCount; }
    /// The paths of the PlayEffect requests so far, in order.
    std::vector<std::string> playedEffects() const;
    const std::string& currentMusicPath() const { return m_musicPath; }

private:
    void record(AudioRequest request);

    std::vector<AudioRequest> m_requests;
    size_t m_droppedCount = 0;
    std::string m_musicPath;
    bool m_musicStarted = false;
    bool m_musicPaused = false;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
};

} // namespace engine
