/*
 * Turns each switch call into a read or write of one settings key and keeps no copy, so the next
 * read sees a change.
 */
#include "data/SoundSwitches.h"

#include "platform/SettingsStore.h"

namespace {

const char* const kEffectsKey = "MUSIC_ON";
const char* const kMusicKey = "SOUND_ON";

bool storedSwitch(const char* key) {
    return engine::SettingsStore::getInstance()->getBoolForKey(key, true);
}

void storeSwitch(const char* key, bool on) {
    engine::SettingsStore* store = engine::SettingsStore::getInstance();
    store->setBoolForKey(key, on);
    // Flushed with each change, so the new setting does not wait for a later flush.
    store->flush();
}

} // namespace

bool SoundSwitches::effectsOn() {
    return storedSwitch(kEffectsKey);
}

void SoundSwitches::setEffectsOn(bool on) {
    storeSwitch(kEffectsKey, on);
}

bool SoundSwitches::musicOn() {
    return storedSwitch(kMusicKey);
}

void SoundSwitches::setMusicOn(bool on) {
    storeSwitch(kMusicKey, on);
}
