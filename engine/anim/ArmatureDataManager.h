#pragma once
// The registry of armature files. A file is registered by its asset path and
// read at most once: registering it again answers as the first time did,
// without reading or logging again. A missing or invalid file is logged (its
// name and the problem) and registers nothing of itself; a file that names an
// armature another file has already registered is refused whole in the same
// way, so an armature's data never changes under the nodes made from it.
//
// Single instance, created on first use, destroyed by destroyInstance().
// Armature data is shared: nodes made from it keep it alive after the manager
// is gone.

#include "anim/ArmatureData.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

class ArmatureDataManager {
public:
    static ArmatureDataManager* getInstance();
    static void destroyInstance();

    /// Reads the armature file at an asset path (once); true when its armatures are registered.
    bool addArmatureFileInfo(const std::string& path);
    /// True when the file was read and its armatures registered.
    bool isFileRegistered(const std::string& path) const;

    /// The armature of that name, or null.
    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name) const;

private:
    ArmatureDataManager() = default;
    bool readFile(const std::string& path);

    std::map<std::string, bool> m_files; ///< every path asked for, and whether it registered
    std::map<std::string, std::shared_ptr<const ArmatureData>> m_armatures;
    std::map<std::string, std::string> m_armatureFiles; ///< armature name -> its file
};

} // namespace engine
