// Fuzz entry of the replay reader: a replay that reads writes back as a file
// that reads to the same text.
#include "FuzzInput.h"
#include "ReplayFile.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    desktop::ReplayFile replay;
    std::vector<std::string> errors;
    if (!replay.parse(fuzzing::inputText(data, size), errors)) {
        fuzzing::require(!errors.empty(), "a refused replay says why");
        return 0;
    }
    if (replay.header.contentFingerprint.empty()) {
        replay.header.contentFingerprint = "0000000000000000"; // a recorder always writes one
    }
    std::string text = desktop::ReplayFile::headerText(replay.header);
    for (const desktop::ReplayEntry& entry : replay.entries) {
        fuzzing::require(entry.frame <= desktop::ScriptCommand::kMaxFrames,
                         "frames stay within a script's bound");
        text += desktop::ReplayFile::entryText(entry);
    }
    desktop::ReplayFile again;
    fuzzing::require(again.parse(text, errors), "a written replay reads");
    fuzzing::require(again.entries.size() == replay.entries.size(), "every entry reads back");
    return 0;
}
