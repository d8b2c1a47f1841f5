#pragma once
// The one entry point for sound. Callers ask for a short name ("shoot", "win");
// the sound table "voice/voice.json" maps names to files. The sound control
// applies the player's two switches, keeps the background music to one track
// started once, and thins out bursts of effects: the same file is not started
// again within 69 ms, and requests for "voice/bubblebomb.mp3" wait in a queue
// that upPlayEffect (called every frame of a game) releases one at a time, at
// most one per 69 ms. Output goes to the current engine::AudioEngine.
//
// The switches are the player record's, stored through SoundSwitches with a
// swapped naming that stored data and every screen rely on: the effects
// switch is "MUSIC_ON" (GetIsMusicOn / SetIsMusicOn), the background music
// switch is "SOUND_ON" (GetIsSoundOn / SetIsSoundOn).
//
// Times are wall-clock milliseconds from engine::currentTimeMillis with the top
// bit cleared (31 bits); differences are taken modulo 2^31, so the rule keeps
// working when the value wraps.
//
// Single instance, created on first use by sharedSoundControl(); destroyInstance()
// deletes it at shutdown. Main thread only.

#include "data/SoundParam.h"

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

class HearControl {
public:
    /// The least time between two starts of one effect file, and between two
    /// releases of the queue.
    static constexpr int kMinimumGapMillis = 69;
    static constexpr const char* kQueuedEffectPath = "voice/bubblebomb.mp3";
    static constexpr const char* kSoundTablePath = "voice/voice.json";

    // The sounds every screen shares: a button, a dialog opening, a purchase,
    // and the background music. Screens with sounds of their own list them
    // beside their code; the content check walks every such list.
    static constexpr const char* kButtonSound = "btn";
    static constexpr const char* kOpenSound = "target";
    static constexpr const char* kBuySound = "buy";
    static constexpr const char* kMusic = "bgm";
    static constexpr const char* kSharedSounds[] = {kButtonSound, kOpenSound, kBuySound, kMusic};

    static HearControl* sharedSoundControl();
    static void destroyInstance();

    /// Reads the switches, sets both volumes to full and starts the queue's clock.
    void InitData();
    /// Reads the sound table; a table that is missing or not an object changes nothing.
    void InitSoundParam();
    /// Reads the sound table from its text (InitSoundParam's work, for tests and fuzzing).
    void loadSoundTableText(const std::string& text);

    /// The effects switch. Setting stores it; off also stops every playing and
    /// queued effect. Both return the previous value.
    bool GetIsMusicOn() const { return m_effectsOn; }
    bool SetIsMusicOn(bool on);
    /// The background music switch. Off stops the music; on starts the last
    /// recorded track when none is started.
    bool GetIsSoundOn() const { return m_musicOn; }
    bool SetIsSoundOn(bool on);

    /// Plays an effect by name; the flag is accepted and not used.
    void playEffect(const char* name, bool flag = false);
    /// Releases the next queued effect when 69 ms have passed since the last release.
    void upPlayEffect();
    /// Records the track by name and starts it unless a track is started already.
    void playBackgroundMusic(const char* name, bool loop);
    void pauseBackgroundMusic();
    /// Resumes the music channel when the music switch is on.
    void resumeBackgroundMusic();

    /// The first open entry named name (a copy), or an empty entry; a non-zero
    /// time is recorded as that entry's lastRequest.
    SOUNDPARAM useNameFindPath(const std::string& name, long time);
    /// Now in milliseconds (31 bits).
    static int getCurrentTime();

    const std::string& getCurrentMusicName() const { return currentMusicName; }
    const std::vector<SOUNDPARAM>& getSounds() const { return sounds; }
    size_t queuedEffectCount() const { return effectQueue.size(); }

private:
    HearControl() = default;
    HearControl(const HearControl&) = delete;
    HearControl& operator=(const HearControl&) = delete;

    /// True when at least the minimum gap has passed from then to now.
    static bool gapHasPassed(int then, int now);

    bool m_effectsOn = true;
    bool m_musicOn = true;
    std::string currentMusicName;
    int lastQueuedPlay = 0;
    std::vector<SOUNDPARAM> sounds; ///< in file order
    bool musicStarted = false;
    std::deque<std::string> effectQueue;        ///< queued effect paths, oldest first
    std::map<std::string, int> lastEffectPlay;  ///< effect path -> when it last started
    std::set<std::string> reportedUnknownNames; ///< names already logged as not in the table

    static HearControl* m_instance;
};
