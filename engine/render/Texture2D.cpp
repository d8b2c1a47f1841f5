/*
 * Builds textures from encoded picture bytes or from ready RGBA8 pixels; the first path ends in
 * the second, so one size check covers both. A single deleter, shared by every texture, lets the
 * renderer free its handles.
 */
#include "render/Texture2D.h"

#include "core/Log.h"
#include "render/PictureDecoder.h"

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
    DecodedPicture picture;
    std::string problem;
    if (!decodePicture(bytes, picture, problem)) {
        log("texture: \"%s\" is not a readable picture (%s)", name.c_str(), problem.c_str());
        return nullptr;
    }
    return createWithPixels(std::move(picture.rgba), picture.width, picture.height, name);
}

Texture2D* Texture2D::createWithPixels(std::vector<uint8_t> rgba, int width, int height,
                                       const std::string& name) {
    // Four bytes a pixel: a 2 by 3 picture needs exactly 24. Negative sides are refused first, as
    // the cast to size_t would make them huge; 0 by 0 with no bytes passes.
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
