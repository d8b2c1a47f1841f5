#include "render/Texture2D.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
// Only the formats the content is made of. With every decoder, bytes of no
// known format were taken for a headerless TGA: 24 of them claimed a picture
// big enough to keep the decoder busy for seconds.
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
// No picture of the game is larger; a claimed size beyond it is refused before
// anything is allocated.
#define STBI_MAX_DIMENSIONS 8192
#include <stb_image.h>

namespace engine {

namespace {
Texture2D::HandleDeleter s_handleDeleter = nullptr;
}

void Texture2D::setHandleDeleter(HandleDeleter deleter) {
    s_handleDeleter = deleter;
}

Texture2D::~Texture2D() {
    if (m_rendererHandle && s_handleDeleter) {
        s_handleDeleter(m_rendererHandle);
    }
}

Texture2D* Texture2D::createWithImageData(const std::vector<uint8_t>& bytes,
                                          const std::string& name) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
        return nullptr;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* decoded = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width,
                                             &height, &channels, 4);
    if (!decoded) {
        return nullptr;
    }
    std::vector<uint8_t> rgba(decoded, decoded + static_cast<size_t>(width) * height * 4);
    stbi_image_free(decoded);
    return createWithPixels(std::move(rgba), width, height, name);
}

Texture2D* Texture2D::createWithPixels(std::vector<uint8_t> rgba, int width, int height,
                                       const std::string& name) {
    if (width < 0 || height < 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        return nullptr;
    }
    auto* texture = new Texture2D();
    texture->m_pixels = std::move(rgba);
    texture->m_width = width;
    texture->m_height = height;
    texture->m_name = name;
    texture->autorelease();
    return texture;
}

} // namespace engine
