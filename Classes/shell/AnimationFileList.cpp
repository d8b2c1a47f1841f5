#include "AnimationFileList.h"

#include "core/Log.h"

namespace AnimationFileList {

bool expandPattern(const std::string& pattern, int number, std::string& out) {
    out.clear();
    const std::string digits = std::to_string(number);
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            out += pattern[i];
            continue;
        }
        if (i + 1 >= pattern.size()) {
            return false;
        }
        const char conversion = pattern[++i];
        if (conversion == 'd') {
            out += digits;
        } else if (conversion == '%') {
            out += '%';
        } else {
            return false;
        }
    }
    return true;
}

std::vector<std::string> filesOf(const std::string& path, int count) {
    if (count < 1) {
        return {path};
    }
    std::vector<std::string> files;
    files.reserve(static_cast<size_t>(count));
    std::string file;
    for (int number = 1; number <= count; ++number) {
        if (!expandPattern(path, number, file)) {
            engine::log("animation files: \"%s\" is not a pattern of %%d placeholders; "
                        "none of its %d files is registered",
                        path.c_str(), count);
            return {};
        }
        files.push_back(file);
    }
    return files;
}

} // namespace AnimationFileList
