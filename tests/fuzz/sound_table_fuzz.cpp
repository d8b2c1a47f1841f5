// Fuzz entry of the sound table reader, followed by requests for its names.
#include "FuzzInput.h"
#include "data/HearControl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    HearControl* sound = HearControl::sharedSoundControl();
    sound->loadSoundTableText(fuzzing::inputText(data, size));
    for (const SOUNDPARAM& entry : sound->getSounds()) {
        sound->playEffect(entry.name.c_str());
    }
    sound->playBackgroundMusic(sound->getCurrentMusicName().c_str(), true);
    HearControl::destroyInstance();
    return 0;
}
