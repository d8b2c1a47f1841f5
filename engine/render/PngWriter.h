#pragma once
// Writes RGBA8 pictures as PNG files (screenshots, generated fixtures).
// The encoding depends only on the pixels, so equal pictures give equal files.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class PngWriter {
public:
    /// PNG bytes of width * height RGBA pixels, rows from the top; empty when
    /// the sizes do not match the buffer or encoding fails.
    static std::vector<uint8_t> encode(int width, int height, const std::vector<uint8_t>& rgba);
    /// Encodes and writes a file (any real path, not an asset); false with a
    /// log line naming the file when it cannot be written.
    static bool writeFile(const std::string& path, int width, int height,
                          const std::vector<uint8_t>& rgba);
};

} // namespace engine
