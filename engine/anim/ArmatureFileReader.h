#pragma once
// Reads an armature file (our JSON format, docs/formats-armature.md) into
// armature data. The whole file is checked before anything is handed out: on
// the first problem the reader logs one line naming the file, the element and
// the problem, and returns false with nothing read, so a bad file never
// leaves half of itself behind. Pictures are not opened here (a missing
// picture is logged when a node first shows it).
//
// A reader is a short-lived helper of the ArmatureDataManager; the data it
// returns is owned by the shared pointers.

#include "anim/ArmatureData.h"

#include <rapidjson/document.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {

class ArmatureFileReader {
public:
    /// filePath is the asset path: it names the file in log lines, and its
    /// folder is put in front of every picture path of the file.
    explicit ArmatureFileReader(std::string filePath);

    /// Parses the file's text; true with every armature in out, or false (out untouched).
    bool read(const std::string& text, std::vector<std::shared_ptr<ArmatureData>>& out) const;

private:
    using Value = rapidjson::Value;

    bool readArmature(const Value& value, const std::string& where, float frameRate,
                      ArmatureData& armature) const;
    bool readBone(const Value& value, const std::string& where, ArmatureData& armature) const;
    bool readDisplay(const Value& value, const std::string& where,
                     ArmatureData::Display& display) const;
    bool readMovement(const Value& value, const std::string& where, const ArmatureData& armature,
                      MovementData& movement) const;
    bool readTimelines(const Value& keyFrames, const std::string& where,
                       const ArmatureData& armature, MovementData& movement) const;
    /// Members a keyframe leaves out keep the previous keyframe's values.
    bool readKeyFrame(const Value& value, const std::string& where, const ArmatureData::Bone& bone,
                      int duration, const BonePose& previous,
                      MovementData::KeyFrame& keyFrame) const;
    bool readEvents(const Value& events, const std::string& where, MovementData& movement) const;
    /// The pose members of a bone or a keyframe; members left out keep pose's values.
    bool readPose(const Value& object, const std::string& where, int displayCount,
                  BonePose& pose) const;

    // Members: absent ones keep out's value unless required; present ones of
    // the wrong kind or out of range are a problem.
    bool readNumber(const Value& object, const std::string& where, const char* key, float& out,
                    bool required = false) const;
    bool readInt(const Value& object, const std::string& where, const char* key, int& out,
                 bool required = false) const;
    bool readBool(const Value& object, const std::string& where, const char* key, bool& out) const;
    /// Required strings must not be empty.
    bool readString(const Value& object, const std::string& where, const char* key,
                    std::string& out, bool required = false) const;
    bool expectObject(const Value& value, const std::string& where) const;
    /// Logs the problem and returns false.
    bool fail(const std::string& where, const std::string& problem) const;

    std::string m_filePath;
    std::string m_folder; ///< "" or ending with '/'
};

} // namespace engine
