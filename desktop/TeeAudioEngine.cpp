/*
 * Passes each audio call both to the recording base class and to the speakers, so a run is heard
 * and recorded at once. The recorder's answers are the ones callers see; the speakers just follow
 * along.
 */
#include "TeeAudioEngine.h"

namespace desktop {

void TeeAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    RecordingAudioEngine::playBackgroundMusic(path, loop);
    m_speakers->playBackgroundMusic(path, loop);
}

void TeeAudioEngine::stopBackgroundMusic() {
    RecordingAudioEngine::stopBackgroundMusic();
    m_speakers->stopBackgroundMusic();
}

void TeeAudioEngine::pauseBackgroundMusic() {
    RecordingAudioEngine::pauseBackgroundMusic();
    m_speakers->pauseBackgroundMusic();
}

void TeeAudioEngine::resumeBackgroundMusic() {
    RecordingAudioEngine::resumeBackgroundMusic();
    m_speakers->resumeBackgroundMusic();
}

void TeeAudioEngine::setBackgroundMusicVolume(float volume) {
    RecordingAudioEngine::setBackgroundMusicVolume(volume);
    m_speakers->setBackgroundMusicVolume(volume);
}

void TeeAudioEngine::preloadEffect(const std::string& path) {
    RecordingAudioEngine::preloadEffect(path);
    m_speakers->preloadEffect(path);
}

unsigned int TeeAudioEngine::playEffect(const std::string& path) {
    // The speakers' own effect number is dropped, so callers get numbers that do not depend on the
    // real audio device.
    m_speakers->playEffect(path);
    return RecordingAudioEngine::playEffect(path); // the answer a replay gets too
}

void TeeAudioEngine::stopAllEffects() {
    // The base class is named explicitly here and in the other methods; an unqualified call would
    // come back to this override and recurse without end.
    RecordingAudioEngine::stopAllEffects();
    m_speakers->stopAllEffects();
}

void TeeAudioEngine::setEffectsVolume(float volume) {
    RecordingAudioEngine::setEffectsVolume(volume);
    m_speakers->setEffectsVolume(volume);
}

} // namespace desktop
