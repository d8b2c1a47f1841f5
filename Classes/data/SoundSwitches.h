#pragma once
// The player's two sound switches as the settings store keeps them: plain
// booleans, on until first set, flushed when set. The naming is swapped and
// stored data relies on it: the effects switch is "MUSIC_ON", the background
// music switch "SOUND_ON". The sound control (HearControl) applies them and
// the player record (UserData) answers for them; both go through here, so the
// sound control needs nothing of the player record. Stateless; main thread only.

class SoundSwitches {
public:
    static bool effectsOn();
    static void setEffectsOn(bool on);
    static bool musicOn();
    static void setMusicOn(bool on);
};
