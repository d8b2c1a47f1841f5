// Fuzz entry of the headless script reader: a script that loads turns each of
// its commands back into a line that parses to the same text.
#include "FuzzInput.h"
#include "ScriptRunner.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    desktop::ScriptRunner runner(1.0f / 240.0f);
    std::vector<std::string> errors;
    if (!runner.load(fuzzing::inputText(data, size), errors)) {
        fuzzing::require(!errors.empty(), "a refused script says why");
        return 0;
    }
    for (const desktop::ScriptCommand& command : runner.commands()) {
        desktop::ScriptCommand again;
        std::string error;
        fuzzing::require(desktop::ScriptCommand::parse(command.toText(), 1, again, error) ==
                             desktop::ScriptCommand::ParseResult::Command,
                         "a command's text parses");
        fuzzing::require(again.toText() == command.toText(), "a command's text is stable");
    }
    return 0;
}
