#include "render/PictureDecoder.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
// PNG only: JPEG goes to libjpeg-turbo, and with every decoder bytes of no
// known format were taken for a headerless TGA big enough to keep it busy.
#define STBI_ONLY_PNG
// A claimed size beyond it is refused before anything is allocated.
#define STBI_MAX_DIMENSIONS 8192
#include <stb_image.h>

#include <csetjmp>
#include <cstddef>
#include <cstdio> // jpeglib.h uses FILE without including it
#include <cstdlib>
#include <cstring>
extern "C" {
#include <jpeglib.h>
}

static_assert(STBI_MAX_DIMENSIONS == engine::kMaxPictureSide, "one size limit for both decoders");

namespace engine {

namespace {

bool startsWith(const std::vector<uint8_t>& bytes, const uint8_t* prefix, size_t length) {
    return bytes.size() >= length && std::memcmp(bytes.data(), prefix, length) == 0;
}

struct JpegErrors {
    jpeg_error_mgr standard; // first: libjpeg hands back a pointer to it
    std::jmp_buf escape;
    char message[JMSG_LENGTH_MAX];
};

void failJpeg(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->escape, 1);
}

/// Level -1 is damaged data (a file cut short, a bad Huffman code): the rest of
/// the picture would be made up, so the file is refused like any other error.
void warnJpeg(j_common_ptr info, int level) {
    if (level < 0) {
        failJpeg(info);
    }
}

/// A progressive picture is sent in scans, each a pass over the whole picture:
/// a small file of thousands of scans of a large picture would keep the
/// decoder busy for minutes. Encoders write about ten.
constexpr int kMostJpegScans = 100;

struct JpegWatch {
    jpeg_progress_mgr standard; // first: libjpeg hands back a pointer to it
    JpegErrors* errors;
};

void watchJpeg(j_common_ptr info) {
    auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number > kMostJpegScans) {
        auto* watch = reinterpret_cast<JpegWatch*>(info->progress);
        std::snprintf(watch->errors->message, sizeof watch->errors->message, "more than %d scans",
                      kMostJpegScans);
        std::longjmp(watch->errors->escape, 1);
    }
}

struct JpegOutput {
    unsigned char* pixels; ///< malloc'd, width * height * 4; the caller frees it
    unsigned width;
    unsigned height;
};

/// libjpeg reports errors by longjmp, so this function holds only C data:
/// the jump skips no destructor. Fills output and returns true, or returns
/// false with message set.
bool decodeJpeg(const unsigned char* data, unsigned long size, JpegOutput* output,
                char (&message)[JMSG_LENGTH_MAX]) {
    jpeg_decompress_struct info;
    std::memset(&info, 0, sizeof info); // so an early failure destroys nothing
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.standard);
    errors.standard.error_exit = failJpeg;
    errors.standard.emit_message = warnJpeg;
    JpegWatch watch;
    std::memset(&watch, 0, sizeof watch);
    watch.standard.progress_monitor = watchJpeg;
    watch.errors = &errors;
    output->pixels = nullptr;
    if (setjmp(errors.escape)) {
        std::memcpy(message, errors.message, sizeof message);
        jpeg_destroy_decompress(&info);
        std::free(output->pixels);
        output->pixels = nullptr;
        return false;
    }
    jpeg_create_decompress(&info);
    info.progress = &watch.standard;
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    if (info.image_width > static_cast<unsigned>(kMaxPictureSide) ||
        info.image_height > static_cast<unsigned>(kMaxPictureSide)) {
        std::snprintf(message, sizeof message, "%u x %u pixels, more than %d a side",
                      info.image_width, info.image_height, kMaxPictureSide);
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    const size_t stride = static_cast<size_t>(info.output_width) * 4;
    output->width = info.output_width;
    output->height = info.output_height;
    output->pixels = static_cast<unsigned char*>(std::malloc(stride * info.output_height));
    if (!output->pixels) {
        std::snprintf(message, sizeof message, "no memory for %u x %u pixels", output->width,
                      output->height);
        jpeg_destroy_decompress(&info);
        return false;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = output->pixels + info.output_scanline * stride;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

bool decodePng(const std::vector<uint8_t>& bytes, DecodedPicture& picture, std::string& problem) {
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* decoded = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width,
                                             &height, &channels, 4);
    if (!decoded) {
        problem = std::string("PNG: ") + stbi_failure_reason();
        return false;
    }
    picture.width = width;
    picture.height = height;
    picture.rgba.assign(decoded, decoded + static_cast<size_t>(width) * height * 4);
    stbi_image_free(decoded);
    return true;
}

} // namespace

bool decodePicture(const std::vector<uint8_t>& bytes, DecodedPicture& picture,
                   std::string& problem) {
    static const uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static const uint8_t kJpegStart[] = {0xff, 0xd8, 0xff};
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) {
        problem = "larger than 2 GB";
        return false;
    }
    if (startsWith(bytes, kPngSignature, sizeof kPngSignature)) {
        return decodePng(bytes, picture, problem);
    }
    if (!startsWith(bytes, kJpegStart, sizeof kJpegStart)) {
        problem = "neither PNG nor JPEG";
        return false;
    }
    JpegOutput output{};
    char message[JMSG_LENGTH_MAX] = {};
    if (!decodeJpeg(bytes.data(), static_cast<unsigned long>(bytes.size()), &output, message)) {
        problem = std::string("JPEG: ") + message;
        return false;
    }
    picture.width = static_cast<int>(output.width);
    picture.height = static_cast<int>(output.height);
    picture.rgba.assign(output.pixels,
                        output.pixels + static_cast<size_t>(output.width) * output.height * 4);
    std::free(output.pixels);
    return true;
}

} // namespace engine
