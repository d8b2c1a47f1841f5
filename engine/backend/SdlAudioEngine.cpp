/*
 * Both kinds of sound start as bytes from FileUtils, then part ways: music is one track that goes
 * on reading its bytes while it plays, and an effect is decoded whole into a cache kept until
 * destruction. The constructor sets m_open only after its last step, and the public calls test it
 * before they touch the mixer. Volumes are stored even without a device, so the getters still
 * answer with them.
 */
#include "backend/SdlAudioEngine.h"

#include "core/Log.h"
#include "platform/FileUtils.h"

#include <SDL.h>
#include <SDL_mixer.h>

#ifdef BUBBLE_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace engine {

namespace {
constexpr int kMixFrequency = 44100;
constexpr int kMixChannels = 2;
constexpr int kMixChunkSize = 1024;
constexpr int kEffectChannels = 16;

// Scales to the mixer's integer range, where MIX_MAX_VOLUME is 128: a volume of 0.5 gives 64.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

#ifdef BUBBLE_HAVE_ALSA
/// ALSA's report of one failed probe: detail, as the warning below says what it came to.
void logAlsaLine(const char* file, int line, const char* function, int err, const char* format,
                 ...) {
    // A longer message is cut to fit. The error text is added only when err is not 0.
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    logVerbose("ALSA lib %s:%d:(%s) %s%s%s", file, line, function, text, err ? ": " : "",
               err ? snd_strerror(err) : "");
}
#endif
} // namespace

SdlAudioEngine::SdlAudioEngine() {
    // A WAV file cut short is refused (and logged by name) instead of
    // playing whatever part of it decodes.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
#ifdef BUBBLE_HAVE_ALSA
    snd_lib_error_set_handler(logAlsaLine);
#endif
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: no audio device (%s); sound is off", SDL_GetError());
        return;
    }
    // Formats that are not built in are simply unavailable; WAV always works.
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(kMixFrequency, MIX_DEFAULT_FORMAT, kMixChannels, kMixChunkSize) != 0) {
        log("audio: cannot open the audio device (%s); sound is off", Mix_GetError());
        // Undoes the steps that succeeded, because m_open stays false and the destructor then does
        // nothing.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kEffectChannels);
    m_open = true;
}

SdlAudioEngine::~SdlAudioEngine() {
    if (!m_open) {
        return;
    }
    // Silence comes first, so no channel is still mixing a chunk when it is freed. Music and
    // chunks must go while the mixer is open, hence Mix_CloseAudio after them.
    Mix_HaltChannel(-1);
    freeMusic();
    for (auto& entry : m_effects) {
        if (entry.second) {
            Mix_FreeChunk(entry.second);
        }
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioEngine::freeMusic() {
    // The order matters: the music reads from m_musicBytes, so it has to be freed before the bytes
    // are cleared.
    if (m_music) {
        Mix_HaltMusic();
        Mix_FreeMusic(m_music);
        m_music = nullptr;
    }
    m_musicBytes.clear();
}

void SdlAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    if (!m_open) {
        return;
    }
    // The old track ends here even if the new one turns out to be missing or unplayable. It must
    // also be gone before m_musicBytes is filled again, since it streams from that buffer.
    freeMusic();
    if (!FileUtils::getInstance()->getFileData(path, m_musicBytes)) {
        log("audio: missing music \"%s\"", path.c_str());
        return;
    }
    SDL_RWops* source =
        SDL_RWFromConstMem(m_musicBytes.data(), static_cast<int>(m_musicBytes.size()));
    // The 1 hands source to the mixer, which closes it on failure too. The bytes themselves stay
    // ours.
    m_music = source ? Mix_LoadMUS_RW(source, 1) : nullptr;
    if (!m_music) {
        // insert() reports true only for a path not yet in the set, so a track retried often is
        // logged once.
        if (m_reportedMusic.insert(path).second) {
            log("audio: \"%s\" is not playable music (%s)", path.c_str(), Mix_GetError());
        }
        m_musicBytes.clear();
        return;
    }
    Mix_VolumeMusic(mixerVolume(m_musicVolume));
    // Here 1 means play once and -1 repeat without end; Mix_PlayChannel counts differently, its 0
    // being the single play.
    if (Mix_PlayMusic(m_music, loop ? -1 : 1) != 0) {
        log("audio: cannot play music \"%s\" (%s)", path.c_str(), Mix_GetError());
    }
}

void SdlAudioEngine::stopBackgroundMusic() {
    if (m_open) {
        freeMusic();
    }
}

void SdlAudioEngine::pauseBackgroundMusic() {
    if (m_open) {
        Mix_PauseMusic();
    }
}

void SdlAudioEngine::resumeBackgroundMusic() {
    if (m_open) {
        Mix_ResumeMusic();
    }
}

bool SdlAudioEngine::isBackgroundMusicPlaying() const {
    // Mix_PlayingMusic stays nonzero for a paused track, so the pause has to be tested separately.
    return m_open && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void SdlAudioEngine::setBackgroundMusicVolume(float volume) {
    m_musicVolume = clampVolume(volume);
    if (m_open) {
        Mix_VolumeMusic(mixerVolume(m_musicVolume));
    }
}

Mix_Chunk* SdlAudioEngine::effectFor(const std::string& path) {
    if (auto found = m_effects.find(path); found != m_effects.end()) {
        return found->second;
    }
    Mix_Chunk* chunk = nullptr;
    std::vector<uint8_t> bytes;
    if (!FileUtils::getInstance()->getFileData(path, bytes)) {
        log("audio: missing effect \"%s\"", path.c_str());
    } else {
        SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        // Decoding gives the chunk its own samples, so bytes may go at the end of the block,
        // unlike the music's buffer.
        chunk = source ? Mix_LoadWAV_RW(source, 1) : nullptr;
        if (!chunk) {
            log("audio: \"%s\" is not a playable effect (%s)", path.c_str(), Mix_GetError());
        }
    }
    // A null is stored too: the next call finds it and returns early, without reading the file or
    // logging again.
    m_effects[path] = chunk;
    return chunk;
}

void SdlAudioEngine::preloadEffect(const std::string& path) {
    if (m_open) {
        effectFor(path);
    }
}

unsigned int SdlAudioEngine::playEffect(const std::string& path) {
    if (!m_open) {
        return 0;
    }
    Mix_Chunk* chunk = effectFor(path);
    if (!chunk) {
        return 0;
    }
    // Channel -1 asks for the first free one.
    int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0) {
        return 0; // every channel busy: a burst of effects drops the newest
    }
    // Set after the start because the channel is not known before; this also replaces whatever
    // volume the channel had.
    Mix_Volume(channel, mixerVolume(m_effectsVolume));
    return takeEffectId();
}

void SdlAudioEngine::stopAllEffects() {
    if (m_open) {
        // Halts the effect channels only. Music plays outside them, and the cached chunks stay
        // loaded.
        Mix_HaltChannel(-1);
    }
}

void SdlAudioEngine::setEffectsVolume(float volume) {
    m_effectsVolume = clampVolume(volume);
    if (m_open) {
        // Channel -1 means all of them, so effects already playing change as well.
        Mix_Volume(-1, mixerVolume(m_effectsVolume));
    }
}

} // namespace engine
