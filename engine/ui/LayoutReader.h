#pragma once
// Loads layout files (docs/formats.md) into widget trees. Each file is
// read and parsed once and kept in a cache until purge(); every call builds a
// new tree from the cached data and registers it with the
// LayoutAnimationManager under the file name without folder, so its named
// animations can be played. A missing or bad file is logged with its path and
// the problem and gives null; it is not cached, so a later call tries again.
//
// Single instance, created on first use, destroyed by destroyInstance().

#include <map>
#include <memory>
#include <string>

namespace engine {

class Widget;
struct LayoutData;

class LayoutReader {
public:
    static LayoutReader* getInstance();
    static void destroyInstance();

    /// A new autoreleased widget tree from a layout file (asset path); null when
    /// the file is missing or bad.
    Widget* widgetFromFile(const std::string& path);
    /// The parsed file (from the cache, or read now); null when missing or bad.
    std::shared_ptr<const LayoutData> layoutData(const std::string& path);
    /// Drops every cached file; trees already built keep working.
    void purge();
    size_t cachedFileCount() const { return m_cache.size(); }

    /// "UI/Paused_UI.ExportJson" -> "Paused_UI.ExportJson".
    static std::string fileNameOf(const std::string& path);

private:
    LayoutReader() = default;

    std::map<std::string, std::shared_ptr<const LayoutData>> m_cache;
};

} // namespace engine
