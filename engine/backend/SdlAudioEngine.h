#pragma once
// The audio engine on SDL_mixer: music streamed on the mixer's music channel,
// effects decoded once into a cache and mixed on a pool of channels. Files are
// read through FileUtils, so the asset path rules hold for sounds too.
//
// The constructor opens the audio device; when it cannot (no device, no
// driver), the engine logs it once and every call does nothing, so the game
// runs silent rather than not at all. The destructor closes the device.
// A host creates one and hands it to AudioEngine::setInstance().

#include "platform/AudioEngine.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

class SdlAudioEngine : public AudioEngine {
public:
    SdlAudioEngine();
    ~SdlAudioEngine() override;
    SdlAudioEngine(const SdlAudioEngine&) = delete;
    SdlAudioEngine& operator=(const SdlAudioEngine&) = delete;

    /// False when the device could not be opened (every call is then a no-op).
    bool isOpen() const { return m_open; }

    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override { return m_musicVolume; }

    void preloadEffect(const std::string& path) override;
    unsigned int playEffect(const std::string& path) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override { return m_effectsVolume; }

private:
    /// The cached effect, loaded on first use; null when the file is missing or
    /// unreadable (logged once per path).
    Mix_Chunk* effectFor(const std::string& path);
    void freeMusic();

    bool m_open = false;
    std::map<std::string, Mix_Chunk*> m_effects; ///< owned; null marks a file that failed
    std::set<std::string> m_reportedMusic;       ///< music files already logged as unplayable
    _Mix_Music* m_music = nullptr;               ///< owned; streams from m_musicBytes
    std::vector<uint8_t> m_musicBytes;           ///< kept alive while m_music plays
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
};

} // namespace engine
