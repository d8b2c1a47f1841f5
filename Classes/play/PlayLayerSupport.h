#pragma once
// Small helpers the play layer's source files share: the visible size, sound
// effects by name, the settings store and number texts. Internal to
// Classes/play.

#include "data/HearControl.h"

#include "core/Director.h"
#include "platform/SettingsStore.h"

#include <string>

namespace playlayer {

inline engine::Size visibleSize() {
    return engine::Director::getInstance()->getVisibleSize();
}

inline void playEffect(const char* name) {
    HearControl::sharedSoundControl()->playEffect(name, false);
}

inline engine::SettingsStore* store() {
    return engine::SettingsStore::getInstance();
}

/// The digits of a strip label ("%d").
inline std::string numberText(int value) {
    return std::to_string(value);
}

} // namespace playlayer
