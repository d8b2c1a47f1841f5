/*
 * Turns relative asset paths into file contents and picks the folder for the player's data. A read
 * looks for an overlay text first, then checks the path, joins it to the asset root and loads the
 * file from disk. The root is worked out in the constructor and stays until setAssetRoot changes
 * it, while the data folder is worked out again at each request. Refused paths travel between the
 * methods as an empty string, which callers test before they touch the disk.
 */
#include "platform/FileUtils.h"

#include "core/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {
FileUtils* s_instance = nullptr;

bool isDirectory(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// stat follows symbolic links, so a link to a regular file counts. Folders, pipes and devices do
// not.
bool isRegularFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// readlink writes no terminating NUL, so the string is built from the returned length.
// "/opt/game/bin/app" gives "/opt/game/bin"; a failed readlink gives "".
std::string executableFolder() {
    char buffer[4096];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (length <= 0) {
        return "";
    }
    std::string path(buffer, static_cast<size_t>(length));
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

// Keeps a lone "/", since stripping it would turn the filesystem root into an empty path. "data//"
// becomes "data".
std::string withoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}
} // namespace

FileUtils* FileUtils::getInstance() {
    if (!s_instance) {
        s_instance = new FileUtils();
    }
    return s_instance;
}

// Pointers from getInstance() dangle after this. The next getInstance() builds a new object,
// without the overlays and with the default root.
void FileUtils::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

FileUtils::FileUtils() : m_assetRoot(defaultAssetRoot()) {}

// A variable that is set but empty counts as unset. The environment's folder is taken without
// checking that it exists.
std::string FileUtils::defaultAssetRoot() {
    if (const char* fromEnvironment = std::getenv("BUBBLE_ASSETS");
        fromEnvironment && *fromEnvironment) {
        return withoutTrailingSlash(fromEnvironment);
    }
    const std::string programFolder = executableFolder();
    std::string besideExecutable = programFolder + "/assets";
    if (isDirectory(besideExecutable)) {
        return besideExecutable;
    }
#ifdef BUBBLE_INSTALLED_ASSETS
    // An installed program: its assets where the install put them, relative
    // to the program, so the package may live under any prefix.
    std::string installed = programFolder + "/" BUBBLE_INSTALLED_ASSETS;
    if (!programFolder.empty() && isDirectory(installed)) {
        return installed;
    }
#endif
    return "./assets";
}

void FileUtils::setAssetRoot(const std::string& root) {
    m_assetRoot = root.empty() ? defaultAssetRoot() : withoutTrailingSlash(root);
}

bool FileUtils::isSafeRelativePath(const std::string& path) {
    if (path.empty()) {
        log("file: refused an empty asset path");
        return false;
    }
    if (path[0] == '/' || path[0] == '\\') {
        log("file: refused absolute path \"%s\"", path.c_str());
        return false;
    }
    size_t start = 0;
    // Checks the path part by part, with both kinds of slash as separators. In "a/../b" the second
    // part spans 2 to 4 and is refused; "a..b" is a single part and passes.
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos) {
            end = path.size();
        }
        if (path.compare(start, end - start, "..") == 0 && end - start == 2) {
            log("file: refused path with a \"..\" part \"%s\"", path.c_str());
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::string FileUtils::fullPathForFilename(const std::string& relativePath) const {
    if (!isSafeRelativePath(relativePath)) {
        return "";
    }
    return m_assetRoot + "/" + relativePath;
}

void FileUtils::setOverlay(const std::string& relativePath, const std::string& text) {
    if (isSafeRelativePath(relativePath)) {
        m_overlays[relativePath] = text;
    }
}

void FileUtils::clearOverlay(const std::string& relativePath) {
    m_overlays.erase(relativePath);
}

bool FileUtils::isFileExist(const std::string& relativePath) const {
    // Overlays match on the exact string, so another spelling of the same path goes to the disk.
    if (m_overlays.count(relativePath) != 0) {
        return true;
    }
    std::string full = fullPathForFilename(relativePath);
    return !full.empty() && isRegularFile(full);
}

bool FileUtils::readWholeFile(const std::string& path, std::vector<uint8_t>& out) {
    out.clear();
    // Needed before fopen: on Linux a folder can be opened for reading, and opening a pipe could
    // block.
    if (!isRegularFile(path)) {
        return false;
    }
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        return false;
    }
    uint8_t chunk[65536];
    size_t count;
    while ((count = std::fread(chunk, 1, sizeof(chunk), file)) > 0) {
        out.insert(out.end(), chunk, chunk + count);
    }
    // fread returns 0 both at the end and on an error; only ferror tells them apart. After an
    // error the bytes already read are dropped, so callers never get half a file.
    bool ok = !std::ferror(file);
    std::fclose(file);
    if (!ok) {
        out.clear();
    }
    return ok;
}

bool FileUtils::getFileData(const std::string& relativePath, std::vector<uint8_t>& out) const {
    out.clear();
    const auto overlay = m_overlays.find(relativePath);
    if (overlay != m_overlays.end()) {
        out.assign(overlay->second.begin(), overlay->second.end());
        return true;
    }
    std::string full = fullPathForFilename(relativePath);
    return !full.empty() && readWholeFile(full, out);
}

// An empty asset also gives "", so use getFileData to tell it from a missing one.
std::string FileUtils::getStringFromFile(const std::string& relativePath) const {
    std::vector<uint8_t> bytes;
    if (!getFileData(relativePath, bytes)) {
        return "";
    }
    return std::string(bytes.begin(), bytes.end());
}

bool FileUtils::createDirectories(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    std::string partial;
    size_t start = 0;
    while (start < path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) {
            end = path.size();
        }
        // Grows the path one part at a time: "/a/b" gives "" (skipped), "/a", then "/a/b".
        partial = path.substr(0, end);
        if (!partial.empty() && !isDirectory(partial)) {
            // EEXIST is let through because another process may create the folder after the check
            // above. If a plain file has that name, the final isDirectory answers false.
            if (mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) {
                log("file: cannot create folder \"%s\"", partial.c_str());
                return false;
            }
        }
        start = end + 1;
    }
    return isDirectory(path);
}

// An empty folder hands the choice back to the environment variables.
void FileUtils::setWritablePath(const std::string& folder) {
    m_writablePath = withoutTrailingSlash(folder);
}

std::string FileUtils::getWritablePath() const {
    std::string folder;
    if (!m_writablePath.empty()) {
        folder = m_writablePath;
    } else if (const char* fromEnvironment = std::getenv("BUBBLE_DATA_DIR");
               fromEnvironment && *fromEnvironment) {
        folder = fromEnvironment;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        folder = std::string(xdg) + "/bubble";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        folder = std::string(home) + "/.local/share/bubble";
    } else {
        folder = "./data";
    }
    folder = withoutTrailingSlash(folder);
    createDirectories(folder);
    return folder;
}

} // namespace engine
