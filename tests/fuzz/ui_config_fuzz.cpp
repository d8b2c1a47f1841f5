// Fuzz entry of the UI configuration reader.
#include "FuzzInput.h"
#include "data/UiConfig.h"

// Loads the bytes into the shared configuration as JSON text, then looks up each listed tutorial
// by its level.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UiConfig* config = UiConfig::getInstance();
    config->loadConfigText(fuzzing::inputText(data, size), "fuzz.json");
    for (const GUIDPARAM& guide : config->guid_param) {
        fuzzing::require(config->getHaveGuid(guide.level), "a listed tutorial is found");
        fuzzing::require(config->getGuidPicArray(guide.level).level == guide.level,
                         "the tutorial of a level is that level's");
    }
    // Runs even when the loop above had nothing to visit.
    config->getGuidPicArray(-1);
    return 0;
}
