/*
 * Turns font names into asset paths and keeps one parsed font, or a null for a failure, per path.
 * fontFor() resolves the name and asks load(), then asks it again for the default font if the
 * first answer is null.
 */
#include "render/FontCache.h"

#include "core/Log.h"
#include "platform/FileUtils.h"
#include "render/TrueTypeFont.h"

#include <vector>

namespace engine {

namespace {
FontCache* s_instance = nullptr;

bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}
} // namespace

FontCache* FontCache::getInstance() {
    if (!s_instance) {
        s_instance = new FontCache();
    }
    return s_instance;
}

void FontCache::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

void FontCache::removeAllFonts() {
    // Pointers handed out earlier are invalid after this. Failed paths are forgotten too, so they
    // are tried and reported afresh.
    m_fonts.clear();
    m_reportedMissing.clear();
}

// The endings are compared case-sensitively: "Title.ttf" is used as it stands, "Title" gives
// "fonts/Title.ttf", and "Title.TTF" gives "fonts/Title.TTF.ttf".
std::string FontCache::assetPathFor(const std::string& fontName) {
    if (endsWith(fontName, ".ttf") || endsWith(fontName, ".otf") || endsWith(fontName, ".ttc")) {
        return fontName;
    }
    return "fonts/" + fontName + ".ttf";
}

const TrueTypeFont* FontCache::load(const std::string& path) {
    if (auto found = m_fonts.find(path); found != m_fonts.end()) {
        return found->second.get();
    }
    std::vector<uint8_t> bytes;
    std::unique_ptr<TrueTypeFont> font;
    if (!path.empty() && FileUtils::getInstance()->getFileData(path, bytes)) {
        font = TrueTypeFont::createFromBytes(std::move(bytes));
    }
    const TrueTypeFont* result = font.get();
    // A failure is stored as null, so later calls do not read the file again.
    m_fonts[path] = std::move(font);
    return result;
}

const TrueTypeFont* FontCache::fontFor(const std::string& fontName) {
    std::string path = fontName.empty() ? std::string(kDefaultFont) : assetPathFor(fontName);
    if (const TrueTypeFont* font = load(path)) {
        return font;
    }
    const TrueTypeFont* fallback = load(kDefaultFont);
    // insert() reports true only for a new path, which limits the log to one line per path.
    if (m_reportedMissing.insert(path).second) {
        if (fallback) {
            log("font: cannot use \"%s\" in the asset folder \"%s\"; drawing with \"%s\"",
                path.c_str(), FileUtils::getInstance()->getAssetRoot().c_str(), kDefaultFont);
        } else {
            log("font: cannot use \"%s\" nor the default \"%s\" in the asset folder \"%s\"; "
                "text is not drawn",
                path.c_str(), kDefaultFont, FileUtils::getInstance()->getAssetRoot().c_str());
        }
    }
    return fallback;
}

} // namespace engine
