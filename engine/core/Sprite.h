#pragma once
// A picture (or a rectangle of one) drawn at the node's transform. Its content
// size is the rectangle's size; the anchor defaults to the centre. A sprite
// retains its texture. A missing picture gives an empty sprite (logged once by
// the texture cache) that draws nothing, so callers never get null for a
// missing file.

#include "core/Node.h"

#include <string>

namespace engine {

class Texture2D;

class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* create(const std::string& path);
    static Sprite* create(const std::string& path, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    Sprite();
    ~Sprite() override;
    const char* getClassName() const override { return "Sprite"; }

    /// Shows a picture by asset path (whole picture).
    void setTexture(const std::string& path);
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_texture; }
    const std::string& getTexturePath() const { return m_texturePath; }
    /// The part of the picture shown, in picture pixels (origin top left); sets the content size.
    /// The part of the picture drawn, in picture pixels (y down): the whole
    /// picture by default. A picture packed in an atlas is a region of its
    /// page; the rect is within that region.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return m_textureRect; }
    /// The picture's size in pixels (its atlas region's, or its texture's).
    Size getPictureSize() const { return m_pictureRect.size; }

    bool isFlipX() const { return m_flipX; }
    bool isFlipY() const { return m_flipY; }
    void setFlipX(bool flip) { m_flipX = flip; }
    void setFlipY(bool flip) { m_flipY = flip; }

    void draw(Renderer& renderer, const AffineTransform& worldTransform) override;

private:
    Texture2D* m_texture = nullptr;
    std::string m_texturePath;
    Rect m_textureRect; ///< in picture pixels
    Rect m_pictureRect; ///< the picture in its texture: an atlas region, or all of it
    bool m_flipX = false;
    bool m_flipY = false;
};

} // namespace engine
