/*
 * Maps short sound names to files through the loaded table and decides whether and when a request
 * reaches the audio engine. An effect either starts at once, subject to a gap kept per file, or
 * joins the queue that upPlayEffect drains. Music is tracked by a started flag and the last
 * recorded name, which lets SetIsSoundOn bring the track back after the switch was off. Creating
 * the instance loads the switches and the table, so callers need no set-up call.
 */
#include "data/HearControl.h"

#include "data/JsonFieldReader.h"
#include "data/NumberConversions.h"
#include "data/SoundSwitches.h"

#include "core/Clock.h"
#include "core/Log.h"
#include "platform/AudioEngine.h"
#include "platform/FileUtils.h"

HearControl* HearControl::m_instance = nullptr;

namespace {

engine::AudioEngine* audio() {
    return engine::AudioEngine::getInstance();
}

} // namespace

HearControl* HearControl::sharedSoundControl() {
    if (!m_instance) {
        m_instance = new HearControl();
        m_instance->InitData();
        m_instance->InitSoundParam();
    }
    return m_instance;
}

void HearControl::destroyInstance() {
    delete m_instance;
    m_instance = nullptr;
}

void HearControl::InitData() {
    m_effectsOn = SoundSwitches::effectsOn();
    m_musicOn = SoundSwitches::musicOn();
    audio()->setEffectsVolume(1.0f);
    audio()->setBackgroundMusicVolume(1.0f);
    // The first queued effect can therefore be released no sooner than 69 ms after this point.
    lastQueuedPlay = getCurrentTime();
}

void HearControl::InitSoundParam() {
    loadSoundTableText(engine::FileUtils::getInstance()->getStringFromFile(kSoundTablePath));
}

void HearControl::loadSoundTableText(const std::string& text) {
    const content::JsonFieldReader reader(kSoundTablePath);
    rapidjson::Document document;
    if (!reader.parseObjectOrLog(text, document, "no sounds")) {
        return;
    }
    // Cleared only once the new text has parsed, so a failed reload keeps the old entries.
    sounds.clear();
    if (const rapidjson::Value* list =
            content::JsonFieldReader::arrayMember(document, "soundUrl")) {
        for (rapidjson::SizeType i = 0; i < list->Size(); ++i) {
            const rapidjson::Value& element = (*list)[i];
            const std::string where = content::JsonFieldReader::elementName("soundUrl", i);
            // Made anew for each element, so a missing string falls back to the record's default
            // and not to the previous sound's value.
            SOUNDPARAM sound;
            reader.readObject(element, where, sound, content::field("open", &SOUNDPARAM::open),
                              content::field("name", &SOUNDPARAM::name),
                              content::field("path", &SOUNDPARAM::path));
            const rapidjson::Value* seconds =
                content::JsonFieldReader::member(element, "timepiece");
            if (seconds && seconds->IsNumber()) {
                // The table gives seconds and the record holds whole milliseconds: 0.5 becomes
                // 500.
                sound.timepiece = content::truncateToInt(seconds->GetDouble() * 1000.0);
            }
            if (sound.name != kMusic && !sound.path.empty()) {
                audio()->preloadEffect(sound.path);
            }
            sounds.push_back(sound);
        }
    }
    // Gives SetIsSoundOn a track to start even if playBackgroundMusic has not been called yet.
    currentMusicName = kMusic;
}

bool HearControl::SetIsMusicOn(bool on) {
    const bool previous = m_effectsOn;
    m_effectsOn = on;
    SoundSwitches::setEffectsOn(on);
    if (!on) {
        audio()->stopAllEffects();
        // Queued bombs would otherwise still sound after the player turned effects off.
        effectQueue.clear();
    }
    return previous;
}

bool HearControl::SetIsSoundOn(bool on) {
    const bool previous = m_musicOn;
    m_musicOn = on;
    SoundSwitches::setMusicOn(on);
    if (!on) {
        if (musicStarted) {
            audio()->stopBackgroundMusic();
            musicStarted = false;
        }
    } else if (!musicStarted) {
        // A copy, because playBackgroundMusic assigns to currentMusicName while still holding the
        // pointer passed in.
        const std::string name = currentMusicName;
        playBackgroundMusic(name.c_str(), true);
    }
    return previous;
}

SOUNDPARAM HearControl::useNameFindPath(const std::string& name, long time) {
    for (SOUNDPARAM& sound : sounds) {
        // Entries that are not open are passed over, so a later open entry with the same name can
        // still match.
        if (sound.open && sound.name == name) {
            if (time != 0) {
                sound.lastRequest = static_cast<int>(time);
            }
            return sound;
        }
    }
    return SOUNDPARAM();
}

int HearControl::getCurrentTime() {
    return static_cast<int>(engine::currentTimeMillis() & 0x7fffffff);
}

bool HearControl::gapHasPassed(int then, int now) {
    // Unsigned subtraction with the top bit masked gives the distance modulo 2^31. From 2147483640
    // to 50 is 58 ms, too soon; to 61 it is 69 ms, enough. A clock set back slightly gives a huge
    // distance, so sounds are not held up.
    const unsigned elapsed =
        (static_cast<unsigned>(now) - static_cast<unsigned>(then)) & 0x7fffffffu;
    return elapsed >= static_cast<unsigned>(kMinimumGapMillis);
}

void HearControl::playEffect(const char* name, bool /*flag*/) {
    if (!m_effectsOn || !name) {
        return;
    }
    const int now = getCurrentTime();
    const SOUNDPARAM sound = useNameFindPath(name, now);
    if (sound.path.empty()) {
        // Nothing to play; say so once per name so missing table entries show up.
        if (reportedUnknownNames.insert(name).second) {
            engine::log("%s: no open sound named \"%s\"", kSoundTablePath, name);
        }
        return;
    }
    // Compared by path, so every name that maps to this file shares the queue.
    if (sound.path == kQueuedEffectPath) {
        effectQueue.push_back(sound.path);
        return;
    }
    auto last = lastEffectPlay.find(sound.path);
    // The gap counts from the last actual start, since a dropped request leaves that time alone:
    // requests at 0, 50, 100 and 150 ms play at 0 and 100.
    if (last != lastEffectPlay.end() && !gapHasPassed(last->second, now)) {
        return;
    }
    audio()->playEffect(sound.path);
    lastEffectPlay[sound.path] = now;
}

void HearControl::upPlayEffect() {
    const int now = getCurrentTime();
    if (!gapHasPassed(lastQueuedPlay, now)) {
        return;
    }
    // The clock restarts even when the queue is empty, so an effect queued just afterwards waits
    // for the rest of the gap.
    lastQueuedPlay = now;
    if (effectQueue.empty()) {
        return;
    }
    audio()->playEffect(effectQueue.front());
    effectQueue.pop_front();
}

void HearControl::playBackgroundMusic(const char* name, bool loop) {
    if (!m_musicOn || !name) {
        return;
    }
    const SOUNDPARAM sound = useNameFindPath(name, 0);
    if (sound.path.empty()) {
        return;
    }
    // Recorded even while a track is running: the running one plays on, and the new name takes
    // effect when SetIsSoundOn next starts the music.
    currentMusicName = name;
    if (!musicStarted) {
        audio()->playBackgroundMusic(sound.path, loop);
        audio()->setBackgroundMusicVolume(audio()->getBackgroundMusicVolume());
        musicStarted = true;
    }
}

// The started flag stays set, so a paused track continues through resumeBackgroundMusic and not
// through another playBackgroundMusic call.
void HearControl::pauseBackgroundMusic() {
    audio()->pauseBackgroundMusic();
}

void HearControl::resumeBackgroundMusic() {
    if (m_musicOn) {
        audio()->resumeBackgroundMusic();
    }
}
