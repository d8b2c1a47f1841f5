/*
 * Answers audio calls by writing them down instead of making sound. Each call first updates the
 * music or volume state where it has any, then passes an AudioRequest to record, which keeps
 * requests in call order up to a limit. Readers either take the list away with takeRequests or
 * look through it with playedEffects.
 */
#include "platform/RecordingAudioEngine.h"

#include "core/Log.h"

#include <utility>

namespace engine {

// The switch has no default, so compilers can warn when a new Kind lacks a name; the last return
// covers values outside the enum.
const char* AudioRequest::kindName(Kind kind) {
    switch (kind) {
    case Kind::PlayMusic:
        return "play_music";
    case Kind::StopMusic:
        return "stop_music";
    case Kind::PauseMusic:
        return "pause_music";
    case Kind::ResumeMusic:
        return "resume_music";
    case Kind::MusicVolume:
        return "music_volume";
    case Kind::PreloadEffect:
        return "preload_effect";
    case Kind::PlayEffect:
        return "play_effect";
    case Kind::StopAllEffects:
        return "stop_all_effects";
    case Kind::EffectsVolume:
        return "effects_volume";
    }
    return "unknown";
}

void RecordingAudioEngine::record(AudioRequest request) {
    // A full list keeps its oldest requests and turns new ones away. The log line appears only
    // while the count is still zero, so a long run does not flood the log. State such as the
    // volume is set before this point and stays right even when the request is dropped.
    if (m_requests.size() >= kMaxRequests) {
        if (m_droppedCount == 0) {
            log("audio: more than %zu requests recorded; counting the rest only", kMaxRequests);
        }
        ++m_droppedCount;
        return;
    }
    m_requests.push_back(std::move(request));
}

void RecordingAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    m_musicPath = path;
    m_musicStarted = true;
    // A new track starts unpaused even if the previous one was paused.
    m_musicPaused = false;
    record({AudioRequest::Kind::PlayMusic, path, loop});
}

void RecordingAudioEngine::stopBackgroundMusic() {
    m_musicStarted = false;
    m_musicPaused = false;
    record({AudioRequest::Kind::StopMusic, ""});
}

void RecordingAudioEngine::pauseBackgroundMusic() {
    // Pausing with nothing started leaves the flag alone, yet the request is still recorded
    // because the call was made.
    if (m_musicStarted) {
        m_musicPaused = true;
    }
    record({AudioRequest::Kind::PauseMusic, ""});
}

void RecordingAudioEngine::resumeBackgroundMusic() {
    m_musicPaused = false;
    record({AudioRequest::Kind::ResumeMusic, ""});
}

void RecordingAudioEngine::setBackgroundMusicVolume(float volume) {
    // The request carries the clamped volume, not the one passed in.
    m_musicVolume = clampVolume(volume);
    record({AudioRequest::Kind::MusicVolume, "", false, m_musicVolume});
}

void RecordingAudioEngine::preloadEffect(const std::string& path) {
    record({AudioRequest::Kind::PreloadEffect, path});
}

unsigned int RecordingAudioEngine::playEffect(const std::string& path) {
    // Taken before recording, so the caller gets an id even when the list is full.
    unsigned int id = takeEffectId();
    record({AudioRequest::Kind::PlayEffect, path, false, 0.0f, id});
    return id;
}

void RecordingAudioEngine::stopAllEffects() {
    record({AudioRequest::Kind::StopAllEffects, ""});
}

void RecordingAudioEngine::setEffectsVolume(float volume) {
    m_effectsVolume = clampVolume(volume);
    record({AudioRequest::Kind::EffectsVolume, "", false, m_effectsVolume});
}

std::vector<AudioRequest> RecordingAudioEngine::takeRequests() {
    std::vector<AudioRequest> taken;
    // The swap leaves an empty list behind, which makes room for recording again after the limit
    // was reached.
    taken.swap(m_requests);
    return taken;
}

// Covers only requests still in the list, oldest first, with a path repeated for each time it was
// played.
std::vector<std::string> RecordingAudioEngine::playedEffects() const {
    std::vector<std::string> paths;
    for (const AudioRequest& request : m_requests) {
        if (request.kind == AudioRequest::Kind::PlayEffect) {
            paths.push_back(request.path);
        }
    }
    return paths;
}

} // namespace engine
