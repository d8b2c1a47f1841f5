// Fuzz entry of TrueType font reading: parse, measure and draw a line.
#include "FuzzInput.h"
#include "render/TrueTypeFont.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::inputText(data, 0); // silences the log
    std::unique_ptr<engine::TrueTypeFont> font =
        engine::TrueTypeFont::createFromBytes(std::vector<uint8_t>(data, data + size));
    if (!font) {
        return 0;
    }
    const std::vector<uint32_t> text = {'A', 'g', 0x00e9, ' ', '7', 0x4e2d, 0x1f600};
    const float width = font->measure(text, 24.0f);
    fuzzing::require(width == width, "a width is a number");
    engine::CoverageImage image(64, 32);
    font->drawLine(text, 24.0f, 0.0f, 0, image);
    font->lineHeight(24.0f);
    font->baseline(24.0f);
    return 0;
}
