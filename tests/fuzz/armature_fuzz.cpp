// Fuzz entry of the skeletal animation file reader.
#include "FuzzInput.h"
#include "anim/ArmatureFileReader.h"

// Reads the input as an armature file and checks that a failed read leaves the output list empty;
// an accepted file may also give none.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::shared_ptr<engine::ArmatureData>> armatures;
    engine::ArmatureFileReader reader("fuzz/fuzz.ExportJson");
    const bool read = reader.read(fuzzing::inputText(data, size), armatures);
    fuzzing::require(read || armatures.empty(), "a refused file hands out nothing");
    return 0;
}
