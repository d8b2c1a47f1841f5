/*
 * Finds the texture a picture path is drawn from and keeps it for later requests. picture() first
 * consults the regions read from the atlas manifests, then loads either the atlas page or the
 * picture's own file through addImage(), so pages and single pictures share one map. Paths that
 * failed are remembered apart and not read again until removeAllTextures(). Each map entry owns
 * one reference, taken in addTexture() and given back wherever an entry is removed.
 */
#include "render/TextureCache.h"

#include "core/Log.h"
#include "platform/FileUtils.h"
#include "render/Texture2D.h"

#include <rapidjson/document.h>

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
    delete s_instance;
    s_instance = nullptr;
}

TextureCache::~TextureCache() {
    releaseEverything();
}

Texture2D* TextureCache::addImage(const std::string& path) {
    // Looked up before the failed paths, so a texture put in with addTexture() under this path is
    // found even after a load of it failed.
    if (auto found = m_textures.find(path); found != m_textures.end()) {
        return found->second;
    }
    if (m_reportedMissing.count(path)) {
        return nullptr;
    }
    std::vector<uint8_t> bytes;
    Texture2D* texture = nullptr;
    if (FileUtils::getInstance()->getFileData(path, bytes)) {
        texture = Texture2D::createWithImageData(bytes, path); // logs why it cannot
    } else {
        log("texture: missing picture \"%s\"", path.c_str());
    }
    if (!texture) {
        // Covers both a missing file and one that would not decode; later calls return null
        // without reading the file or logging again.
        m_reportedMissing.insert(path);
        return nullptr;
    }
    addTexture(path, texture);
    return texture;
}

TextureCache::Picture TextureCache::picture(const std::string& path) {
    Picture picture;
    std::string page;
    Rect rect;
    if (atlasRegion(path, page, rect)) {
        // The page is cached under its own path, so pictures packed on one page share a single
        // texture and differ only in rect. If the page cannot be loaded, control falls through and
        // the picture's own file is tried.
        picture.texture = addImage(page);
        if (picture.texture) {
            picture.rect = rect;
            return picture;
        }
    }
    picture.texture = addImage(path);
    if (picture.texture) {
        picture.rect = Rect(0, 0, picture.texture->getContentSize().width,
                            picture.texture->getContentSize().height);
    }
    return picture;
}

bool TextureCache::atlasRegion(const std::string& path, std::string& page, Rect& rect) {
    loadAtlases();
    auto found = m_regions.find(path);
    if (found == m_regions.end()) {
        return false;
    }
    page = found->second.page;
    rect = found->second.rect;
    return true;
}

namespace {

constexpr const char* kAtlasIndex = "atlas/atlases.json";

bool readDocument(const std::string& path, rapidjson::Document& document) {
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(path)) {
        return false;
    }
    const std::string text = files->getStringFromFile(path);
    // Insisting on an object here lets the callers use FindMember() on the document directly,
    // which rapidjson permits only on objects.
    if (document.Parse(text.c_str(), text.size()).HasParseError() || !document.IsObject()) {
        log("texture: atlas file \"%s\" is not a JSON object; its pictures load alone",
            path.c_str());
        return false;
    }
    return true;
}

/// A [x, y, width, height] of whole non-negative numbers inside a page of pageSize.
bool readRect(const rapidjson::Value& value, const Size& pageSize, Rect& rect) {
    if (!value.IsArray() || value.Size() != 4) {
        return false;
    }
    float part[4];
    for (rapidjson::SizeType i = 0; i < 4; ++i) {
        // IsInt() refuses fractions and numbers beyond 32 bits, so 1.5 or 3000000000 rejects the
        // whole rectangle.
        if (!value[i].IsInt() || value[i].GetInt() < 0) {
            return false;
        }
        part[i] = static_cast<float>(value[i].GetInt());
    }
    rect = Rect(part[0], part[1], part[2], part[3]);
    // Touching the page's edge is allowed: on a page 256 wide, x 200 with width 56 ends at 256 and
    // passes, width 57 does not. rect is already written by now, so a caller must ignore it on
    // false.
    return part[2] > 0 && part[3] > 0 && part[0] + part[2] <= pageSize.width &&
           part[1] + part[3] <= pageSize.height;
}

} // namespace

void TextureCache::loadAtlases() {
    const std::string& root = FileUtils::getInstance()->getAssetRoot();
    if (m_atlasesRead && root == m_atlasRoot) {
        return;
    }
    // Marked as read before anything can fail, so a missing or malformed index is not tried again
    // on each lookup. Clearing the regions drops those of a former asset root.
    m_atlasesRead = true;
    m_atlasRoot = root;
    m_regions.clear();
    rapidjson::Document index;
    if (!readDocument(kAtlasIndex, index)) {
        return; // no atlases: every picture is its own texture
    }
    const auto list = index.FindMember("atlases");
    if (list == index.MemberEnd() || !list->value.IsArray()) {
        log("texture: \"%s\" has no \"atlases\" list", kAtlasIndex);
        return;
    }
    for (const rapidjson::Value& entry : list->value.GetArray()) {
        if (entry.IsString()) {
            loadManifest(entry.GetString());
        } else {
            log("texture: \"%s\" lists an atlas that is not a path; skipped", kAtlasIndex);
        }
    }
}

void TextureCache::loadManifest(const std::string& path) {
    rapidjson::Document manifest;
    if (!readDocument(path, manifest)) {
        // readDocument() logs malformed content but stays silent on a missing file, which is
        // normal for the index; a manifest that the index lists should exist, so its absence is
        // logged here.
        if (!FileUtils::getInstance()->isFileExist(path)) {
            log("texture: missing atlas \"%s\"", path.c_str());
        }
        return;
    }
    const auto pages = manifest.FindMember("pages");
    if (pages == manifest.MemberEnd() || !pages->value.IsArray()) {
        log("texture: atlas \"%s\" has no \"pages\" list", path.c_str());
        return;
    }
    for (const rapidjson::Value& page : pages->value.GetArray()) {
        const auto file = page.IsObject() ? page.FindMember("file") : page.MemberEnd();
        const auto size = page.IsObject() ? page.FindMember("size") : page.MemberEnd();
        const auto regions = page.IsObject() ? page.FindMember("regions") : page.MemberEnd();
        if (!page.IsObject() || file == page.MemberEnd() || !file->value.IsString() ||
            size == page.MemberEnd() || !size->value.IsArray() || size->value.Size() != 2 ||
            !size->value[0].IsInt() || !size->value[1].IsInt() || regions == page.MemberEnd() ||
            !regions->value.IsArray()) {
            log("texture: atlas \"%s\" has a page without file, size and regions; skipped",
                path.c_str());
            continue;
        }
        const Size pageSize(static_cast<float>(size->value[0].GetInt()),
                            static_cast<float>(size->value[1].GetInt()));
        for (const rapidjson::Value& region : regions->value.GetArray()) {
            const auto name = region.IsObject() ? region.FindMember("name") : region.MemberEnd();
            const auto rect = region.IsObject() ? region.FindMember("rect") : region.MemberEnd();
            Rect placed;
            if (name == region.MemberEnd() || !name->value.IsString() ||
                rect == region.MemberEnd() || !readRect(rect->value, pageSize, placed)) {
                log("texture: atlas \"%s\" has a region without a name or inside its page "
                    "(page \"%s\"); skipped",
                    path.c_str(), file->value.GetString());
                continue;
            }
            const std::string picture = name->value.GetString();
            // emplace() leaves an existing entry alone, so the first region read wins, in the
            // order of the index's list, then of the pages and regions in each manifest.
            if (!m_regions.emplace(picture, Region{file->value.GetString(), placed}).second) {
                log("texture: \"%s\" is in two atlas regions; \"%s\" keeps the first",
                    picture.c_str(), path.c_str());
            }
        }
    }
}

void TextureCache::addTexture(const std::string& key, Texture2D* texture) {
    if (!texture) {
        return;
    }
    // Retained before the old entry goes: adding the same texture again under its key could
    // otherwise drop its last reference and store a dead pointer.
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
    removeUnusedTextures();
    // Lets pictures that failed before be tried again.
    m_reportedMissing.clear();
    m_atlasesRead = false; // read again on next use
}

void TextureCache::releaseEverything() {
    std::map<std::string, Texture2D*> textures;
    // The swap empties the member map first, so it holds no released texture while the loop runs.
    textures.swap(m_textures);
    for (auto& entry : textures) {
        entry.second->release();
    }
    m_reportedMissing.clear();
    m_atlasesRead = false; // read again on next use
}

void TextureCache::removeUnusedTextures() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // A count of 1 is the cache's own reference, so nobody else holds the texture. erase()
        // returns the next entry, which keeps the loop valid.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
