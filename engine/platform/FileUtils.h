#pragma once
// Asset file access. Every asset path is relative to the asset root:
//   $BUBBLE_ASSETS when set, else the "assets" folder beside the executable,
//   else the installed one (share/bubble/assets beside the program's bin/),
//   else "./assets". A host may set the root explicitly (--assets).
// Paths are checked before use: an absolute path or one with a ".." part is
// refused with a log line and never opened, because such paths come from data
// files and must not reach outside the asset folder.
//
// Single instance, created on first use, destroyed by destroyInstance().

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils* getInstance();
    static void destroyInstance();

    /// Sets the asset root (a folder); an empty string restores the default rule.
    void setAssetRoot(const std::string& root);
    const std::string& getAssetRoot() const { return m_assetRoot; }

    /// Full path of an asset, or "" when the path is refused.
    std::string fullPathForFilename(const std::string& relativePath) const;

    /// True when the asset exists as a regular file.
    bool isFileExist(const std::string& relativePath) const;

    /// Reads a whole asset. Returns false (and leaves out empty) when missing or refused.
    bool getFileData(const std::string& relativePath, std::vector<uint8_t>& out) const;
    /// Reads a whole asset as text; "" when missing or refused.
    std::string getStringFromFile(const std::string& relativePath) const;

    /// Puts text in place of an asset for the rest of the run (or until cleared): reads
    /// and isFileExist answer from it, the file on disk is left alone. A tool shows
    /// content it has not written yet this way (a level being edited, played).
    void setOverlay(const std::string& relativePath, const std::string& text);
    void clearOverlay(const std::string& relativePath);

    /// True for a non-empty relative path without ".." parts; logs the reason otherwise.
    static bool isSafeRelativePath(const std::string& path);

    /// The per-user data folder: the folder given by setWritablePath (a host's
    /// --data-dir), else $BUBBLE_DATA_DIR when set, else $XDG_DATA_HOME/bubble or
    /// ~/.local/share/bubble. Created when missing. Ends without a slash.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& folder);

    /// Reads any file by its real path (not an asset); false when it cannot be read.
    static bool readWholeFile(const std::string& path, std::vector<uint8_t>& out);
    /// Creates a folder and its parents; true when it exists afterwards.
    static bool createDirectories(const std::string& path);

private:
    FileUtils();
    static std::string defaultAssetRoot();

    std::string m_assetRoot;
    std::string m_writablePath;
    std::map<std::string, std::string> m_overlays; ///< relative path -> text
};

} // namespace engine
