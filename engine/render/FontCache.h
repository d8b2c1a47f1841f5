#pragma once
// Fonts by name, parsed once. A name is an asset path ("fonts/DejaVuSans.ttf")
// or a bare family name ("DejaVuSans", looked for as "fonts/<name>.ttf").
// A font that cannot be found or read is logged once and the default font
// (kDefaultFont, shipped in assets/fonts) is used in its place, so text always
// shows. Single instance, created on first use, destroyed by destroyInstance();
// it owns every font it hands out.

#include <map>
#include <memory>
#include <set>
#include <string>

namespace engine {

class TrueTypeFont;

class FontCache {
public:
    static constexpr const char* kDefaultFont = "fonts/DejaVuSans.ttf";

    static FontCache* getInstance();
    static void destroyInstance();

    /// The font of that name, else the default font; null only when the
    /// default font is missing as well.
    const TrueTypeFont* fontFor(const std::string& fontName);
    void removeAllFonts();

private:
    FontCache() = default;
    /// Loads a font file by asset path; null (and nothing logged) when it fails.
    const TrueTypeFont* load(const std::string& path);
    static std::string assetPathFor(const std::string& fontName);

    std::map<std::string, std::unique_ptr<TrueTypeFont>> m_fonts; ///< null marks a failed path
    std::set<std::string> m_reportedMissing;
};

} // namespace engine
