#pragma once
// One entry of the sound table "voice/voice.json": a name callers use and the
// audio file it plays.

#include <string>

struct SOUNDPARAM {
    bool open = false;   ///< findable by name; only the JSON literal true opens it
    std::string name;    ///< what callers ask for
    std::string path;    ///< the audio file (an asset path)
    int lastRequest = 1; ///< milliseconds of the last request by this name
    int timepiece = 0;   ///< "timepiece" seconds as whole milliseconds; kept, not read
};
