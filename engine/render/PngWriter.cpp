/*
 * Encodes in memory through stb_image_write's callback, then writes the finished bytes with stdio.
 * The target is opened after encoding has succeeded, so a picture that cannot be encoded leaves an
 * existing file untouched.
 */
#include "render/PngWriter.h"

#include "core/Log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

#include <cstdio>

namespace engine {

namespace {
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
} // namespace

std::vector<uint8_t> PngWriter::encode(int width, int height, const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> png;
    // The cast makes the product a size_t, so large sizes do not overflow int. A 2 x 3 picture
    // needs 2 * 3 * 4 = 24 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        return png;
    }
    if (!stbi_write_png_to_func(appendBytes, &png, width, height, 4, rgba.data(), width * 4)) {
        png.clear();
    }
    return png;
}

bool PngWriter::writeFile(const std::string& path, int width, int height,
                          const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> png = encode(width, height, rgba);
    if (png.empty()) {
        log("png: cannot encode a %dx%d picture for \"%s\"", width, height, path.c_str());
        return false;
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        log("png: cannot open \"%s\" for writing", path.c_str());
        return false;
    }
    bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // Closing flushes buffered bytes and can fail too, so its result counts. It stands first in
    // the expression so that the file is closed even after a short write.
    written = (std::fclose(file) == 0) && written;
    if (!written) {
        log("png: could not write all of \"%s\"", path.c_str());
    }
    return written;
}

} // namespace engine
