/*
 * Draws a rectangle of a retained texture as one quad. The setters form a chain: a path is looked
 * up through the texture cache, the texture is stored, and its full rectangle sets the content
 * size that draw passes on.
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
    // Gives back the reference taken by assignRetained in setTexture.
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
    // Must follow setTexture, which resets the rectangle to the whole picture.
    sprite->setTextureRect(rect);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    Sprite* sprite = create();
    sprite->setTexture(texture);
    return sprite;
}

void Sprite::setTexture(const std::string& path) {
    setTexture(TextureCache::getInstance()->addImage(path));
    // Must come after the call above, which stores the texture's own name, or an empty path for
    // null.
    m_texturePath = path; // kept when the picture is missing
}

void Sprite::setTexture(Texture2D* texture) {
    assignRetained(m_texture, texture);
    m_texturePath = texture ? texture->getName() : "";
    Size size = texture ? texture->getContentSize() : Size();
    setTextureRect(Rect(0, 0, size.width, size.height));
}

void Sprite::setTextureRect(const Rect& rect) {
    m_textureRect = rect;
    setContentSize(rect.size);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& worldTransform) {
    if (!m_texture) {
        return;
    }
    renderer.drawQuad(m_texture, m_textureRect, worldTransform, getContentSize(),
                      getDisplayedTint(), m_flipX, m_flipY);
}

} // namespace engine
