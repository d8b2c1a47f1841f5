// Fuzz entry of picture decoding: PNG, JPEG, and refusing everything else.
#include "FuzzInput.h"
#include "render/Texture2D.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::inputText(data, 0); // silences the log
    const std::vector<uint8_t> bytes(data, data + size);
    if (engine::Texture2D* texture =
            engine::Texture2D::createWithImageData(bytes, "fuzz picture")) {
        fuzzing::require(texture->getPixelsWide() > 0 && texture->getPixelsHigh() > 0,
                         "a decoded picture has pixels");
        texture->release();
    }
    return 0;
}
