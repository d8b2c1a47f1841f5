/*
 * Hashes a text, or a folder's file paths and contents, into 16 hex digits. Both functions feed
 * bytes to one running FNV-1a hash, so the order of feeding decides the result.
 */
#include "Fingerprint.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace desktop {

namespace {

class Fnv1a {
public:
    void add(const char* bytes, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            // The cast keeps bytes from 0x80 up from being sign-extended where char is signed,
            // which would flip the hash's upper bits.
            m_hash ^= static_cast<uint8_t>(bytes[i]);
            m_hash *= 0x100000001b3ULL;
        }
    }
    void add(const std::string& text) {
        add(text.data(), text.size());
        add("", 1); // a separator, so "ab"+"c" and "a"+"bc" differ
    }
    std::string hex() const {
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(m_hash));
        return text;
    }

private:
    uint64_t m_hash = 0xcbf29ce484222325ULL;
};

} // namespace

std::string fingerprintText(const std::string& text) {
    Fnv1a hash;
    hash.add(text.data(), text.size());
    return hash.hex();
}

std::string fingerprintFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    std::vector<std::string> paths;
    const fs::path root(folder);
    for (fs::recursive_directory_iterator
             it(root, fs::directory_options::follow_directory_symlink, error),
         end;
         !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error)) {
            // Relative paths with forward slashes keep the result independent of where the folder
            // lies and of the platform's separator.
            paths.push_back(it->path().lexically_relative(root).generic_string());
        }
    }
    if (error) {
        return "unreadable";
    }
    // Directory iteration has no fixed order, so the paths are sorted before hashing.
    std::sort(paths.begin(), paths.end());
    Fnv1a hash;
    std::vector<char> buffer(1 << 16);
    for (const std::string& path : paths) {
        hash.add(path);
        std::ifstream file(root / path, std::ios::binary);
        // The last, short read fails but still delivers bytes, which gcount catches: 70,000 bytes
        // arrive as 65,536, then 4,464.
        while (file.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) ||
               file.gcount() > 0) {
            hash.add(buffer.data(), static_cast<size_t>(file.gcount()));
        }
        hash.add("", 1);
    }
    return hash.hex();
}

} // namespace desktop
