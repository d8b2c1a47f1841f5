#include "AnimationFileList.h"

#include "NumberedName.h"

namespace AnimationFileList {

std::vector<std::string> filesOf(const std::string& path, int count) {
    if (count < 1) {
        return {path};
    }
    std::vector<std::string> files;
    files.reserve(static_cast<size_t>(count));
    for (int number = 1; number <= count; ++number) {
        files.push_back(FormatNumberedName(path, {number, number}));
    }
    return files;
}

} // namespace AnimationFileList
