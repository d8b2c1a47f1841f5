#include "platform/AudioEngine.h"

#include "platform/RecordingAudioEngine.h"

#include <cmath>

namespace engine {

namespace {
std::unique_ptr<AudioEngine> s_instance;
}

AudioEngine* AudioEngine::getInstance() {
    if (!s_instance) {
        s_instance = std::make_unique<RecordingAudioEngine>();
    }
    return s_instance.get();
}

void AudioEngine::setInstance(std::unique_ptr<AudioEngine> engine) {
    // Drop the old one first: an SDL engine closes the audio device in its
    // destructor, and the new one may want to open it.
    s_instance.reset();
    s_instance = std::move(engine);
}

void AudioEngine::destroyInstance() {
    s_instance.reset();
}

float AudioEngine::clampVolume(float volume) {
    if (!(volume > 0.0f)) {
        return 0.0f;
    }
    return volume > 1.0f ? 1.0f : volume;
}

unsigned int AudioEngine::takeEffectId() {
    unsigned int id = m_nextEffectId++;
    if (m_nextEffectId == 0) {
        m_nextEffectId = 1;
    }
    return id;
}

} // namespace engine
