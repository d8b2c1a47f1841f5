/*
 * Maps keys to textures and owns one reference per entry: addTexture() retains and removal
 * releases. addImage() looks in the map, then in the set of failed paths, and reads the file when
 * neither knows the path. A failed path stays remembered until removeAllTextures(), so until then
 * a picture that turns up later is not loaded.
 */
#include "render/TextureCache.h"

#include "core/Log.h"
#include "platform/FileUtils.h"
#include "render/Texture2D.h"

#include <vector>

namespace engine {

namespace {
TextureCache* s_instance = nullptr;
}

TextureCache* TextureCache::getInstance() {
    if (!s_instance) {
        s_instance = new TextureCache();
    }
    return s_instance;
}

void TextureCache::destroyInstance() {
    // Deleting null does nothing, so this may run before first use. A later getInstance() starts
    // with an empty cache.
    delete s_instance;
    s_instance = nullptr;
}

TextureCache::~TextureCache() {
    removeAllTextures();
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (auto found = m_textures.find(path); found != m_textures.end()) {
        return found->second;
    }
    if (m_reportedMissing.count(path)) {
        return nullptr;
    }
    std::vector<uint8_t> bytes;
    Texture2D* texture = nullptr;
    if (FileUtils::getInstance()->getFileData(path, bytes)) {
        texture = Texture2D::createWithImageData(bytes, path);
        if (!texture) {
            log("texture: \"%s\" is not a readable picture", path.c_str());
        }
    } else {
        log("texture: missing picture \"%s\"", path.c_str());
    }
    if (!texture) {
        m_reportedMissing.insert(path);
        return nullptr;
    }
    // The cache's reference outlives the autorelease from creation. The caller gets a plain
    // pointer and must retain it to keep it.
    addTexture(path, texture);
    return texture;
}

void TextureCache::addTexture(const std::string& key, Texture2D* texture) {
    if (!texture) {
        return;
    }
    // Retained before the old entry goes: if the same texture is added again under its key,
    // releasing first could destroy it.
    texture->retain();
    removeTextureForKey(key);
    m_textures[key] = texture;
}

Texture2D* TextureCache::textureForKey(const std::string& key) const {
    auto found = m_textures.find(key);
    return found == m_textures.end() ? nullptr : found->second;
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto found = m_textures.find(key);
    if (found != m_textures.end()) {
        Texture2D* texture = found->second;
        m_textures.erase(found);
        texture->release();
    }
}

void TextureCache::removeAllTextures() {
    std::map<std::string, Texture2D*> textures;
    textures.swap(m_textures);
    for (auto& entry : textures) {
        entry.second->release();
    }
    m_reportedMissing.clear();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // A count of 1 is the cache's own reference.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
