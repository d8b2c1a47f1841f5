/*
 * Turns an asset path into parsed layout data and that data into widget trees. widgetFromFile asks
 * layoutData for the parsed file, builds a tree from its root and registers the tree together with
 * the shared data. The cache is filled only after a successful parse.
 */
#include "ui/LayoutReader.h"

#include "core/Log.h"
#include "platform/FileUtils.h"
#include "ui/LayoutAnimationManager.h"
#include "ui/LayoutData.h"
#include "ui/LayoutFileParser.h"
#include "ui/Widget.h"
#include "ui/WidgetBuilder.h"

namespace engine {

namespace {
LayoutReader* s_instance = nullptr;
} // namespace

LayoutReader* LayoutReader::getInstance() {
    if (!s_instance) {
        s_instance = new LayoutReader();
    }
    return s_instance;
}

void LayoutReader::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

std::string LayoutReader::fileNameOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::shared_ptr<const LayoutData> LayoutReader::layoutData(const std::string& path) {
    auto cached = m_cache.find(path);
    if (cached != m_cache.end()) {
        return cached->second;
    }
    FileUtils* files = FileUtils::getInstance();
    if (!FileUtils::isSafeRelativePath(path)) {
        log("layout \"%s\": refused (not a relative asset path)", path.c_str());
        return nullptr;
    }
    std::vector<uint8_t> bytes;
    if (!files->getFileData(path, bytes)) {
        log("layout \"%s\": missing or unreadable", path.c_str());
        return nullptr;
    }
    // Each parse fills a new object, so the half-filled result of a failed parse is dropped here
    // and never reaches the cache.
    auto data = std::make_shared<LayoutData>();
    std::string error;
    std::string text(bytes.begin(), bytes.end());
    if (!LayoutFileParser::parse(text, *data, error)) {
        log("layout \"%s\": %s", path.c_str(), error.c_str());
        return nullptr;
    }
    m_cache[path] = data;
    return data;
}

Widget* LayoutReader::widgetFromFile(const std::string& path) {
    std::shared_ptr<const LayoutData> data = layoutData(path);
    if (!data) {
        return nullptr;
    }
    Widget* root = WidgetBuilder::build(data->root);
    // The cache is keyed by the full path but the registration by the bare name: "A/Main.json" and
    // "B/Main.json" are two cache entries, both registered as "Main.json".
    LayoutAnimationManager::getInstance()->registerLayout(fileNameOf(path), root, data);
    return root;
}

void LayoutReader::purge() {
    m_cache.clear();
}

} // namespace engine
