/*
 * Draws a rectangle of a picture that may itself be only a region of a larger texture. Setting a
 * texture stores that region and selects the whole picture. setTextureRect() can then narrow the
 * selection, which also becomes the content size, and draw() combines the two rectangles.
 */
#include "core/Sprite.h"

#include "render/Renderer.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"

namespace engine {

Sprite::Sprite() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Sprite::~Sprite() {
    if (m_texture) {
        m_texture->release();
    }
}

Sprite* Sprite::create() {
    auto* node = new Sprite();
    return autoreleaseCreated(node, node->init());
}

Sprite* Sprite::create(const std::string& path) {
    Sprite* sprite = create();
    sprite->setTexture(path);
    return sprite;
}

Sprite* Sprite::create(const std::string& path, const Rect& rect) {
    Sprite* sprite = create();
    sprite->setTexture(path);
    // Must follow setTexture(), which resets the rectangle to the whole picture.
    sprite->setTextureRect(rect);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    Sprite* sprite = create();
    sprite->setTexture(texture);
    return sprite;
}

void Sprite::setTexture(const std::string& path) {
    const TextureCache::Picture picture = TextureCache::getInstance()->picture(path);
    assignRetained(m_texture, picture.texture);
    m_texturePath = path; // kept when the picture is missing
    m_pictureRect = picture.rect;
    // Starts at 0, 0 because the rectangle is relative to the picture; the region's offset stays
    // in m_pictureRect.
    setTextureRect(Rect(0, 0, picture.rect.size.width, picture.rect.size.height));
}

void Sprite::setTexture(Texture2D* texture) {
    assignRetained(m_texture, texture);
    m_texturePath = texture ? texture->getName() : "";
    Size size = texture ? texture->getContentSize() : Size();
    m_pictureRect = Rect(0, 0, size.width, size.height);
    setTextureRect(m_pictureRect);
}

void Sprite::setTextureRect(const Rect& rect) {
    m_textureRect = rect;
    setContentSize(rect.size);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& worldTransform) {
    if (!m_texture) {
        return;
    }
    // Shifts the rectangle by the region's origin: a region at 128, 64 and a rectangle at 10, 5
    // give 138, 69 in the texture.
    const Rect inTexture(m_pictureRect.origin.x + m_textureRect.origin.x,
                         m_pictureRect.origin.y + m_textureRect.origin.y, m_textureRect.size.width,
                         m_textureRect.size.height);
    renderer.drawQuad(m_texture, inTexture, worldTransform, getContentSize(), getDisplayedTint(),
                      m_flipX, m_flipY);
}

} // namespace engine
