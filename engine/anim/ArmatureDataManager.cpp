/*
 * Keeps one answer per asset path and one shared ArmatureData per armature name. A first request
 * for a path goes through readFile, which loads the bytes, has ArmatureFileReader turn them into
 * armatures and then enters them in m_armatures and m_armatureFiles together. Lookups afterwards
 * touch only the maps.
 */
#include "anim/ArmatureDataManager.h"

#include "anim/ArmatureFileReader.h"
#include "core/Log.h"
#include "platform/FileUtils.h"

#include <vector>

namespace engine {

namespace {
ArmatureDataManager* s_instance = nullptr;
}

ArmatureDataManager* ArmatureDataManager::getInstance() {
    if (!s_instance) {
        s_instance = new ArmatureDataManager();
    }
    return s_instance;
}

void ArmatureDataManager::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& path) {
    auto known = m_files.find(path);
    if (known != m_files.end()) {
        return known->second;
    }
    bool registered = readFile(path);
    // A failure is stored as well, so a path that failed once stays false even if the file appears
    // later.
    m_files[path] = registered;
    return registered;
}

bool ArmatureDataManager::isFileRegistered(const std::string& path) const {
    auto known = m_files.find(path);
    return known != m_files.end() && known->second;
}

bool ArmatureDataManager::readFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!FileUtils::getInstance()->getFileData(path, bytes)) {
        log("armature file \"%s\": missing or unreadable; nothing of the file is registered",
            path.c_str());
        return false;
    }
    std::vector<std::shared_ptr<ArmatureData>> armatures;
    std::string text(bytes.begin(), bytes.end());
    // The reader logs its own problem, so nothing is logged here.
    if (!ArmatureFileReader(path).read(text, armatures)) {
        return false;
    }
    // Every name is checked before the first is stored; a clash on the last armature would
    // otherwise leave the earlier ones registered.
    for (const auto& armature : armatures) {
        auto owner = m_armatureFiles.find(armature->name);
        if (owner != m_armatureFiles.end()) {
            log("armature file \"%s\": armature \"%s\" is already registered from \"%s\"; "
                "nothing of the file is registered",
                path.c_str(), armature->name.c_str(), owner->second.c_str());
            return false;
        }
    }
    for (auto& armature : armatures) {
        // This comes first because it reads the name through the pointer that the next line moves
        // away.
        m_armatureFiles[armature->name] = path;
        m_armatures[armature->name] = std::move(armature);
    }
    return true;
}

std::shared_ptr<const ArmatureData>
ArmatureDataManager::getArmatureData(const std::string& name) const {
    auto found = m_armatures.find(name);
    return found == m_armatures.end() ? nullptr : found->second;
}

} // namespace engine
