#pragma once
// Pictures by asset path, decoded once. The cache holds one reference to each
// texture; removeUnusedTextures() drops those nobody else retains.
// Single instance, created on first use, destroyed by destroyInstance().

#include <map>
#include <set>
#include <string>

namespace engine {

class Texture2D;

class TextureCache {
public:
    static TextureCache* getInstance();
    static void destroyInstance();

    /// The texture of an asset picture, decoded on first use. A missing or broken
    /// picture is logged once and answers null.
    Texture2D* addImage(const std::string& path);
    /// Adds a texture made elsewhere under a key (retained).
    void addTexture(const std::string& key, Texture2D* texture);
    Texture2D* textureForKey(const std::string& key) const;

    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    void removeUnusedTextures();
    size_t textureCount() const { return m_textures.size(); }

    ~TextureCache();

private:
    TextureCache() = default;

    std::map<std::string, Texture2D*> m_textures;
    std::set<std::string> m_reportedMissing;
};

} // namespace engine
