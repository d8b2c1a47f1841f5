#pragma once
// Decodes the picture formats the content is made of: PNG (stb_image) and JPEG
// (libjpeg-turbo), into RGBA8. Bytes of any other format are refused, as is a
// picture larger than kMaxPictureSide on a side (refused before anything is
// allocated for its pixels). Never throws; a damaged file is refused with the
// decoder's reason, not shown half decoded.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; ///< width * height * 4 bytes, rows from the top
};

/// No picture of the game is larger.
constexpr int kMaxPictureSide = 8192;

/// Fills picture and returns true, or returns false with problem saying why.
bool decodePicture(const std::vector<uint8_t>& bytes, DecodedPicture& picture,
                   std::string& problem);

} // namespace engine
