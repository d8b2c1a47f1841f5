// Fuzz entry of the UI layout reader.
#include "FuzzInput.h"
#include "ui/LayoutFileParser.h"

// Parses the input as a layout and demands an error text whenever it is refused; accepted layouts
// aren't checked further.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::LayoutData layout;
    std::string error;
    const bool read =
        engine::LayoutFileParser::parse(fuzzing::inputText(data, size), layout, error);
    fuzzing::require(read || !error.empty(), "a refused layout says why");
    return 0;
}
