#pragma once
// The audio engine the game asks for sound: one background music channel and
// any number of short effects. Paths are asset paths (see FileUtils).
//
// Implementations: SdlAudioEngine (speakers, desktop), RecordingAudioEngine
// (remembers every request; tests and --headless).
//
// The current instance: a host installs one with setInstance(), which takes
// ownership and deletes the one installed before. When nothing was installed,
// getInstance() creates a RecordingAudioEngine, so code and tests that never set
// one up stay silent. destroyInstance() deletes the current one. Main thread only.

#include <memory>
#include <string>

namespace engine {

class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    static AudioEngine* getInstance();
    /// Installs the current audio engine (owned from now on); null just drops the old one.
    static void setInstance(std::unique_ptr<AudioEngine> engine);
    static void destroyInstance();

    /// Starts a music file on the music channel, replacing what played there.
    virtual void playBackgroundMusic(const std::string& path, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    /// True while music is started and not paused.
    virtual bool isBackgroundMusicPlaying() const = 0;
    /// 0 (silent) to 1 (full); values outside are clamped.
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual float getBackgroundMusicVolume() const = 0;

    /// Loads an effect into the cache so its first play does not wait for the file.
    virtual void preloadEffect(const std::string& path) = 0;
    /// Starts an effect once; answers an id above 0, or 0 when nothing could play.
    virtual unsigned int playEffect(const std::string& path) = 0;
    virtual void stopAllEffects() = 0;
    /// 0 (silent) to 1 (full); values outside are clamped.
    virtual void setEffectsVolume(float volume) = 0;
    virtual float getEffectsVolume() const = 0;

protected:
    /// Clamps a volume to 0..1 (NaN counts as 0).
    static float clampVolume(float volume);
    /// The id of an effect that starts: counting up from 1, never 0 ("nothing played").
    unsigned int takeEffectId();

private:
    unsigned int m_nextEffectId = 1;
};

} // namespace engine
