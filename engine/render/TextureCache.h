#pragma once
// Pictures by asset path, decoded once. The cache holds one reference to each
// texture; removeUnusedTextures() drops those nobody else retains.
// Single instance, created on first use, destroyed by destroyInstance().
//
// Atlases: "atlas/atlases.json" of the asset root lists manifests, each naming
// pages and the regions of pictures packed into them (docs/formats.md).
// picture() resolves a picture's asset path to its page and region, so a
// picture keeps its name wherever it is packed; a picture in no atlas is its
// own texture. The manifests are read on the first picture() of an asset root;
// a bad manifest or region is logged and skipped (its pictures load alone).

#include "core/Geometry.h"

#include <map>
#include <set>
#include <string>
#include <unordered_map>

namespace engine {

class Texture2D;

class TextureCache {
public:
    static TextureCache* getInstance();
    static void destroyInstance();

    /// The texture of an asset picture, decoded on first use. A missing or broken
    /// picture is logged once and answers null.
    Texture2D* addImage(const std::string& path);
    /// Where a picture is drawn from: a texture and the picture's rectangle in
    /// it, in texture pixels, y down. texture is null (and rect empty) for a
    /// missing or broken picture.
    struct Picture {
        Texture2D* texture = nullptr;
        Rect rect;
    };
    /// The picture of an asset path: its atlas region, else its own texture.
    Picture picture(const std::string& path);
    /// The atlas region of a picture (false when it is in no atlas).
    bool atlasRegion(const std::string& path, std::string& page, Rect& rect);
    /// Adds a texture made elsewhere under a key (retained).
    void addTexture(const std::string& key, Texture2D* texture);
    Texture2D* textureForKey(const std::string& key) const;

    void removeTextureForKey(const std::string& key);
    /// Forgets every texture nobody else holds, and the manifests (read again
    /// on next use). A texture still shown stays: forgetting it could not free
    /// it, and the next use would decode a second copy of the same picture
    /// (of a whole atlas page) beside it.
    void removeAllTextures();
    void removeUnusedTextures();
    size_t textureCount() const { return m_textures.size(); }

    ~TextureCache();

private:
    TextureCache() = default;
    /// Releases every texture the cache holds, in use or not.
    void releaseEverything();

    struct Region {
        std::string page;
        Rect rect;
    };
    /// Reads the asset root's manifests unless they were read for it.
    void loadAtlases();
    void loadManifest(const std::string& path);

    std::map<std::string, Texture2D*> m_textures;
    std::set<std::string> m_reportedMissing;
    std::unordered_map<std::string, Region> m_regions; ///< by picture path
    std::string m_atlasRoot;                           ///< the asset root the regions were read for
    bool m_atlasesRead = false;
};

} // namespace engine
