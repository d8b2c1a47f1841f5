#include "anim/ArmatureFileReader.h"

#include "core/Log.h"
#include "platform/FileUtils.h"

#include <rapidjson/error/en.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <set>

namespace engine {

namespace {

const rapidjson::Value* findMember(const rapidjson::Value& object, const char* key) {
    auto found = object.FindMember(key);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

std::string element(const std::string& where, const char* list, size_t index,
                    const std::string& name = "") {
    std::string path =
        (where.empty() ? "" : where + ".") + list + "[" + std::to_string(index) + "]";
    return name.empty() ? path : path + " \"" + name + "\"";
}

std::string quoted(const char* key) {
    return std::string("\"") + key + "\"";
}

/// A JSON number that fits a float; false for anything else.
bool finiteFloat(const rapidjson::Value& value, float& out) {
    if (!value.IsNumber() || !(std::fabs(value.GetDouble()) <= FLT_MAX)) {
        return false;
    }
    out = static_cast<float>(value.GetDouble());
    return true;
}

} // namespace

ArmatureFileReader::ArmatureFileReader(std::string filePath) : m_filePath(std::move(filePath)) {
    size_t slash = m_filePath.find_last_of('/');
    m_folder = slash == std::string::npos ? "" : m_filePath.substr(0, slash + 1);
}

bool ArmatureFileReader::read(const std::string& text,
                              std::vector<std::shared_ptr<ArmatureData>>& out) const {
    rapidjson::Document document;
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (document.HasParseError()) {
        return fail("file", std::string("not JSON: ") +
                                rapidjson::GetParseError_En(document.GetParseError()) +
                                " at byte " + std::to_string(document.GetErrorOffset()));
    }
    if (!expectObject(document, "file")) {
        return false;
    }
    float frameRate = 0;
    if (!readNumber(document, "file", "frameRate", frameRate, true)) {
        return false;
    }
    if (frameRate <= 0) {
        return fail("file", "\"frameRate\" must be above 0");
    }
    const Value* armatures = findMember(document, "armatures");
    if (!armatures || !armatures->IsArray() || armatures->Empty()) {
        return fail("file", "\"armatures\" must be a list of at least one armature");
    }

    std::vector<std::shared_ptr<ArmatureData>> armaturesRead;
    std::set<std::string> names;
    for (rapidjson::SizeType i = 0; i < armatures->Size(); ++i) {
        auto armature = std::make_shared<ArmatureData>();
        if (!readArmature((*armatures)[i], element("", "armatures", i), frameRate, *armature)) {
            return false;
        }
        if (!names.insert(armature->name).second) {
            return fail(element("", "armatures", i, armature->name),
                        "the name is used by an earlier armature of the file");
        }
        armaturesRead.push_back(std::move(armature));
    }
    out.insert(out.end(), armaturesRead.begin(), armaturesRead.end());
    return true;
}

bool ArmatureFileReader::readArmature(const Value& value, const std::string& where, float frameRate,
                                      ArmatureData& armature) const {
    if (!expectObject(value, where) || !readString(value, where, "name", armature.name, true)) {
        return false;
    }
    armature.frameRate = frameRate;
    std::string named = where + " \"" + armature.name + "\"";
    const Value* bones = findMember(value, "bones");
    if (!bones || !bones->IsArray()) {
        return fail(named, "\"bones\" must be a list");
    }
    for (rapidjson::SizeType i = 0; i < bones->Size(); ++i) {
        if (!readBone((*bones)[i], element(named, "bones", i), armature)) {
            return false;
        }
    }
    const Value* movements = findMember(value, "movements");
    if (!movements) {
        return true;
    }
    if (!movements->IsArray()) {
        return fail(named, "\"movements\" must be a list");
    }
    for (rapidjson::SizeType i = 0; i < movements->Size(); ++i) {
        MovementData movement;
        std::string at = element(named, "movements", i);
        if (!readMovement((*movements)[i], at, armature, movement)) {
            return false;
        }
        if (armature.findMovement(movement.name)) {
            return fail(at, "the name \"" + movement.name + "\" is used by an earlier movement");
        }
        armature.movements.push_back(std::move(movement));
    }
    return true;
}

bool ArmatureFileReader::readBone(const Value& value, const std::string& where,
                                  ArmatureData& armature) const {
    ArmatureData::Bone bone;
    std::string parent;
    if (!expectObject(value, where) || !readString(value, where, "name", bone.name, true) ||
        !readString(value, where, "parent", parent) || !readInt(value, where, "z", bone.zOrder)) {
        return false;
    }
    std::string named = where + " \"" + bone.name + "\"";
    if (armature.findBone(bone.name) >= 0) {
        return fail(named, "the name is used by an earlier bone");
    }
    if (!parent.empty()) {
        bone.parentIndex = armature.findBone(parent);
        if (bone.parentIndex < 0) {
            return fail(named, "\"parent\" \"" + parent + "\" is not an earlier bone");
        }
    }
    if (const Value* displays = findMember(value, "displays")) {
        if (!displays->IsArray()) {
            return fail(named, "\"displays\" must be a list");
        }
        for (rapidjson::SizeType i = 0; i < displays->Size(); ++i) {
            ArmatureData::Display display;
            if (!readDisplay((*displays)[i], element(named, "displays", i), display)) {
                return false;
            }
            bone.displays.push_back(std::move(display));
        }
    }
    bone.rest.display = bone.displays.empty() ? -1 : 0;
    if (!readPose(value, named, static_cast<int>(bone.displays.size()), bone.rest)) {
        return false;
    }
    armature.bones.push_back(std::move(bone));
    return true;
}

bool ArmatureFileReader::readDisplay(const Value& value, const std::string& where,
                                     ArmatureData::Display& display) const {
    std::string picture;
    if (!expectObject(value, where) || !readString(value, where, "picture", picture, true) ||
        !readNumber(value, where, "anchorX", display.anchor.x) ||
        !readNumber(value, where, "anchorY", display.anchor.y) ||
        !readNumber(value, where, "x", display.offset.x) ||
        !readNumber(value, where, "y", display.offset.y)) {
        return false;
    }
    if (!FileUtils::isSafeRelativePath(picture)) {
        return fail(where, "\"picture\" \"" + picture + "\" is not a path inside the folder");
    }
    display.picture = m_folder + picture;
    const Value* rect = findMember(value, "rect");
    if (!rect) {
        return true;
    }
    float numbers[4] = {0, 0, 0, 0};
    bool valid = rect->IsArray() && rect->Size() == 4;
    for (rapidjson::SizeType i = 0; valid && i < 4; ++i) {
        valid = finiteFloat((*rect)[i], numbers[i]);
    }
    if (!valid || numbers[0] < 0 || numbers[1] < 0 || numbers[2] <= 0 || numbers[3] <= 0) {
        return fail(where, "\"rect\" must be [x, y, width, height] with x, y >= 0 and a size "
                           "above 0");
    }
    display.hasRect = true;
    display.rect = Rect(numbers[0], numbers[1], numbers[2], numbers[3]);
    return true;
}

bool ArmatureFileReader::readMovement(const Value& value, const std::string& where,
                                      const ArmatureData& armature, MovementData& movement) const {
    if (!expectObject(value, where) || !readString(value, where, "name", movement.name, true) ||
        !readInt(value, where, "duration", movement.duration, true) ||
        !readBool(value, where, "loop", movement.loop)) {
        return false;
    }
    std::string named = where + " \"" + movement.name + "\"";
    if (movement.duration < 1) {
        return fail(named, "\"duration\" must be at least 1 frame");
    }
    if (const Value* keyFrames = findMember(value, "keyframes")) {
        if (!readTimelines(*keyFrames, named, armature, movement)) {
            return false;
        }
    }
    if (const Value* events = findMember(value, "events")) {
        return readEvents(*events, named, movement);
    }
    return true;
}

bool ArmatureFileReader::readTimelines(const Value& keyFrames, const std::string& where,
                                       const ArmatureData& armature, MovementData& movement) const {
    if (!keyFrames.IsObject()) {
        return fail(where, "\"keyframes\" must be an object of bone names");
    }
    for (auto member = keyFrames.MemberBegin(); member != keyFrames.MemberEnd(); ++member) {
        std::string boneName(member->name.GetString(), member->name.GetStringLength());
        std::string at = where + ".keyframes \"" + boneName + "\"";
        MovementData::BoneTimeline timeline;
        timeline.boneIndex = armature.findBone(boneName);
        if (timeline.boneIndex < 0) {
            return fail(at, "no bone of the armature has this name");
        }
        for (const MovementData::BoneTimeline& earlier : movement.timelines) {
            if (earlier.boneIndex == timeline.boneIndex) {
                return fail(at, "the bone has a second list of keyframes");
            }
        }
        const Value& list = member->value;
        if (!list.IsArray() || list.Empty()) {
            return fail(at, "must be a list of at least one keyframe");
        }
        const ArmatureData::Bone& bone = armature.bones[static_cast<size_t>(timeline.boneIndex)];
        for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
            MovementData::KeyFrame keyFrame;
            std::string keyAt = at + "[" + std::to_string(i) + "]";
            const BonePose& previous =
                timeline.keyFrames.empty() ? bone.rest : timeline.keyFrames.back().pose;
            if (!readKeyFrame(list[i], keyAt, bone, movement.duration, previous, keyFrame)) {
                return false;
            }
            if (!timeline.keyFrames.empty() && keyFrame.frame <= timeline.keyFrames.back().frame) {
                return fail(keyAt, "\"frame\" must come after the frame of the keyframe before");
            }
            timeline.keyFrames.push_back(keyFrame);
        }
        movement.timelines.push_back(std::move(timeline));
    }
    return true;
}

bool ArmatureFileReader::readKeyFrame(const Value& value, const std::string& where,
                                      const ArmatureData::Bone& bone, int duration,
                                      const BonePose& previous,
                                      MovementData::KeyFrame& keyFrame) const {
    std::string tween = "linear";
    keyFrame.pose = previous;
    if (!expectObject(value, where) || !readInt(value, where, "frame", keyFrame.frame, true) ||
        !readString(value, where, "tween", tween) ||
        !readPose(value, where, static_cast<int>(bone.displays.size()), keyFrame.pose)) {
        return false;
    }
    if (keyFrame.frame < 0 || keyFrame.frame > duration) {
        return fail(where, "\"frame\" must be from 0 to the duration, " + std::to_string(duration));
    }
    if (!tweenFromName(tween, keyFrame.tween)) {
        return fail(where, "\"tween\" \"" + tween + "\" is not a tween");
    }
    return true;
}

bool ArmatureFileReader::readEvents(const Value& events, const std::string& where,
                                    MovementData& movement) const {
    if (!events.IsArray()) {
        return fail(where, "\"events\" must be a list");
    }
    for (rapidjson::SizeType i = 0; i < events.Size(); ++i) {
        MovementData::FrameEvent event;
        std::string at = element(where, "events", i);
        if (!expectObject(events[i], at) || !readInt(events[i], at, "frame", event.frame, true) ||
            !readString(events[i], at, "name", event.name, true)) {
            return false;
        }
        if (event.frame < 0 || event.frame > movement.duration) {
            return fail(at, "\"frame\" must be from 0 to the duration, " +
                                std::to_string(movement.duration));
        }
        movement.events.push_back(std::move(event));
    }
    std::stable_sort(movement.events.begin(), movement.events.end(),
                     [](const MovementData::FrameEvent& a, const MovementData::FrameEvent& b) {
                         return a.frame < b.frame;
                     });
    return true;
}

bool ArmatureFileReader::readPose(const Value& object, const std::string& where, int displayCount,
                                  BonePose& pose) const {
    if (!readNumber(object, where, "x", pose.position.x) ||
        !readNumber(object, where, "y", pose.position.y) ||
        !readNumber(object, where, "scaleX", pose.scaleX) ||
        !readNumber(object, where, "scaleY", pose.scaleY) ||
        !readNumber(object, where, "rotation", pose.rotation) ||
        !readNumber(object, where, "opacity", pose.opacity) ||
        !readInt(object, where, "display", pose.display)) {
        return false;
    }
    if (pose.opacity < 0 || pose.opacity > 255) {
        return fail(where, "\"opacity\" must be from 0 to 255");
    }
    if (pose.display < -1 || pose.display >= displayCount) {
        return fail(where, "\"display\" must be -1 (none) or the index of one of the bone's " +
                               std::to_string(displayCount) + " displays");
    }
    return true;
}

bool ArmatureFileReader::readNumber(const Value& object, const std::string& where, const char* key,
                                    float& out, bool required) const {
    const Value* value = findMember(object, key);
    if (!value) {
        return !required || fail(where, quoted(key) + " is missing");
    }
    return finiteFloat(*value, out) || fail(where, quoted(key) + " must be a number");
}

bool ArmatureFileReader::readInt(const Value& object, const std::string& where, const char* key,
                                 int& out, bool required) const {
    const Value* value = findMember(object, key);
    if (!value) {
        return !required || fail(where, quoted(key) + " is missing");
    }
    double number = value->IsNumber() ? value->GetDouble() : 0.5;
    if (!value->IsNumber() || number != std::floor(number) || number < INT_MIN ||
        number > INT_MAX) {
        return fail(where, quoted(key) + " must be a whole number");
    }
    out = static_cast<int>(number);
    return true;
}

bool ArmatureFileReader::readBool(const Value& object, const std::string& where, const char* key,
                                  bool& out) const {
    const Value* value = findMember(object, key);
    if (!value) {
        return true;
    }
    if (!value->IsBool()) {
        return fail(where, quoted(key) + " must be true or false");
    }
    out = value->GetBool();
    return true;
}

bool ArmatureFileReader::readString(const Value& object, const std::string& where, const char* key,
                                    std::string& out, bool required) const {
    const Value* value = findMember(object, key);
    if (!value) {
        return !required || fail(where, quoted(key) + " is missing");
    }
    if (!value->IsString() || (required && value->GetStringLength() == 0)) {
        return fail(where, quoted(key) + (required ? " must be a text that is not empty"
                                                   : " must be a text"));
    }
    out.assign(value->GetString(), value->GetStringLength());
    return true;
}

bool ArmatureFileReader::expectObject(const Value& value, const std::string& where) const {
    return value.IsObject() || fail(where, "must be an object");
}

bool ArmatureFileReader::fail(const std::string& where, const std::string& problem) const {
    log("armature file \"%s\": %s: %s; nothing of the file is registered", m_filePath.c_str(),
        where.c_str(), problem.c_str());
    return false;
}

} // namespace engine
