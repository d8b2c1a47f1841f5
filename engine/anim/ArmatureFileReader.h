#pragma once
// Reads an armature file (our JSON format, docs/formats.md) into
// armature data. The whole file is checked before anything is handed out: on
// the first problem the reader logs one line naming the file, the element and
// the problem, and returns false with nothing read, so a bad file never
// leaves half of itself behind. Pictures are not opened here (a missing
// picture is logged when a node first shows it).
//
// A reader is a short-lived helper of the ArmatureDataManager; the data it
// returns is owned by the shared pointers.

#include "anim/ArmatureData.h"
#include "core/StrictJsonReader.h"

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
    bool read(const std::string& text, std::vector<std::shared_ptr<ArmatureData>>& out);

private:
    using Value = rapidjson::Value;

    bool readFile(const std::string& text, std::vector<std::shared_ptr<ArmatureData>>& out);
    bool readArmature(const Value& value, const std::string& where, float frameRate,
                      ArmatureData& armature);
    bool readBone(const Value& value, const std::string& where, ArmatureData& armature);
    bool readDisplay(const Value& value, const std::string& where, ArmatureData::Display& display);
    bool readMovement(const Value& value, const std::string& where, const ArmatureData& armature,
                      MovementData& movement);
    bool readTimelines(const Value& keyFrames, const std::string& where,
                       const ArmatureData& armature, MovementData& movement);
    /// Members a keyframe leaves out keep the previous keyframe's values.
    bool readKeyFrame(const Value& value, const std::string& where, const ArmatureData::Bone& bone,
                      int duration, const BonePose& previous, MovementData::KeyFrame& keyFrame);
    bool readEvents(const Value& events, const std::string& where, MovementData& movement);
    /// The pose members of a bone or a keyframe; members left out keep pose's values.
    bool readPose(const Value& object, const std::string& where, int displayCount, BonePose& pose);
    bool fail(const std::string& where, const std::string& problem) {
        return m_json.fail(where, problem);
    }

    StrictJsonReader m_json;
    std::string m_filePath;
    std::string m_folder; ///< "" or ending with '/'
};

} // namespace engine
