/*
 * Turns the text of an armature file into ArmatureData, or refuses the file as a whole with one
 * logged reason. read() wraps readFile(), which goes down through armatures, bones, displays,
 * movements, keyframes and events; the first false returned ends the reading. The order matters:
 * bones come before movements, because timelines refer to bones by index, and a movement's
 * duration comes before its keyframes and events, because it bounds their frames. The text "where"
 * grows on the way down, so that a message can name the place of the problem.
 */
#include "anim/ArmatureFileReader.h"

#include "core/Log.h"
#include "platform/FileUtils.h"

#include <algorithm>
#include <set>

namespace engine {

namespace {
using Json = StrictJsonReader;
} // namespace

ArmatureFileReader::ArmatureFileReader(std::string filePath) : m_filePath(std::move(filePath)) {
    // The slash is kept, so "a/b/c.json" gives "a/b/" and a picture's path can simply be appended.
    // A path without a slash gives an empty folder.
    size_t slash = m_filePath.find_last_of('/');
    m_folder = slash == std::string::npos ? "" : m_filePath.substr(0, slash + 1);
}

// On failure out is left as it was, since readFile() appends to it only at its very end.
bool ArmatureFileReader::read(const std::string& text,
                              std::vector<std::shared_ptr<ArmatureData>>& out) {
    if (!readFile(text, out)) {
        log("armature file \"%s\": %s; nothing of the file is registered", m_filePath.c_str(),
            m_json.error().c_str());
        return false;
    }
    return true;
}

bool ArmatureFileReader::readFile(const std::string& text,
                                  std::vector<std::shared_ptr<ArmatureData>>& out) {
    rapidjson::Document document;
    if (!m_json.parse(text, document) || !m_json.expectObject(document, "file")) {
        return false;
    }
    float frameRate = 0;
    if (!m_json.readFloat(document, "file", "frameRate", frameRate, true)) {
        return false;
    }
    // A rate of 0 or less would give steps that ArmatureAnimation::advance() ignores, so no
    // movement would ever progress.
    if (frameRate <= 0) {
        return fail("file", "\"frameRate\" must be above 0");
    }
    const Value* armatures = Json::member(document, "armatures");
    if (!armatures || !armatures->IsArray() || armatures->Empty()) {
        return fail("file", "\"armatures\" must be a list of at least one armature");
    }

    // Armatures gather here first: if the third one is faulty, the two already read are dropped
    // with this list instead of reaching the caller.
    std::vector<std::shared_ptr<ArmatureData>> armaturesRead;
    std::set<std::string> names;
    for (rapidjson::SizeType i = 0; i < armatures->Size(); ++i) {
        auto armature = std::make_shared<ArmatureData>();
        if (!readArmature((*armatures)[i], Json::element("", "armatures", i), frameRate,
                          *armature)) {
            return false;
        }
        // insert() reports false in second when the name was already in the set. The set covers
        // this file alone.
        if (!names.insert(armature->name).second) {
            return fail(Json::element("", "armatures", i, armature->name),
                        "the name is used by an earlier armature of the file");
        }
        armaturesRead.push_back(std::move(armature));
    }
    out.insert(out.end(), armaturesRead.begin(), armaturesRead.end());
    return true;
}

bool ArmatureFileReader::readArmature(const Value& value, const std::string& where, float frameRate,
                                      ArmatureData& armature) {
    if (!m_json.expectObject(value, where) ||
        !m_json.readString(value, where, "name", armature.name, true)) {
        return false;
    }
    // The file has one frame rate, copied into each of its armatures.
    armature.frameRate = frameRate;
    // From here on messages carry the name as well as the index, which is easier to find in a long
    // file.
    std::string named = where + " \"" + armature.name + "\"";
    // The list must be present but may be empty, whereas "movements" below may be missing
    // altogether.
    const Value* bones = Json::member(value, "bones");
    if (!bones || !bones->IsArray()) {
        return fail(named, "\"bones\" must be a list");
    }
    for (rapidjson::SizeType i = 0; i < bones->Size(); ++i) {
        if (!readBone((*bones)[i], Json::element(named, "bones", i), armature)) {
            return false;
        }
    }
    const Value* movements = Json::member(value, "movements");
    if (!movements) {
        return true;
    }
    if (!movements->IsArray()) {
        return fail(named, "\"movements\" must be a list");
    }
    for (rapidjson::SizeType i = 0; i < movements->Size(); ++i) {
        MovementData movement;
        std::string at = Json::element(named, "movements", i);
        if (!readMovement((*movements)[i], at, armature, movement)) {
            return false;
        }
        // The movement is not in the list yet, so this search sees only the earlier ones and
        // cannot find the movement itself.
        if (armature.findMovement(movement.name)) {
            return fail(at, "the name \"" + movement.name + "\" is used by an earlier movement");
        }
        armature.movements.push_back(std::move(movement));
    }
    return true;
}

// Appends one bone to the armature, as the last step. Until then findBone() knows only the earlier
// bones, so a parent that is found has a smaller index than its child. Armature::refreshPose()
// depends on that order: it places each bone in a parent pose that must already be finished. A
// bone that names itself or a later bone as its parent is refused by the same lookup.
bool ArmatureFileReader::readBone(const Value& value, const std::string& where,
                                  ArmatureData& armature) {
    ArmatureData::Bone bone;
    std::string parent;
    if (!m_json.expectObject(value, where) ||
        !m_json.readString(value, where, "name", bone.name, true) ||
        !m_json.readString(value, where, "parent", parent) ||
        !m_json.readInt(value, where, "z", bone.zOrder)) {
        return false;
    }
    std::string named = where + " \"" + bone.name + "\"";
    if (armature.findBone(bone.name) >= 0) {
        return fail(named, "the name is used by an earlier bone");
    }
    // Without a parent name the index stays -1, which marks a root bone.
    if (!parent.empty()) {
        bone.parentIndex = armature.findBone(parent);
        if (bone.parentIndex < 0) {
            return fail(named, "\"parent\" \"" + parent + "\" is not an earlier bone");
        }
    }
    if (const Value* displays = Json::member(value, "displays")) {
        if (!displays->IsArray()) {
            return fail(named, "\"displays\" must be a list");
        }
        for (rapidjson::SizeType i = 0; i < displays->Size(); ++i) {
            ArmatureData::Display display;
            if (!readDisplay((*displays)[i], Json::element(named, "displays", i), display)) {
                return false;
            }
            bone.displays.push_back(std::move(display));
        }
    }
    // Set before readPose() so that it serves as the default: a bone with displays shows its first
    // one unless the file says otherwise, and a bone without displays shows none.
    bone.rest.display = bone.displays.empty() ? -1 : 0;
    // Needs the finished list of displays, whose size is the limit for the "display" index.
    if (!readPose(value, named, static_cast<int>(bone.displays.size()), bone.rest)) {
        return false;
    }
    armature.bones.push_back(std::move(bone));
    return true;
}

bool ArmatureFileReader::readDisplay(const Value& value, const std::string& where,
                                     ArmatureData::Display& display) {
    std::string picture;
    if (!m_json.expectObject(value, where) ||
        !m_json.readString(value, where, "picture", picture, true) ||
        !m_json.readFloat(value, where, "anchorX", display.anchor.x) ||
        !m_json.readFloat(value, where, "anchorY", display.anchor.y) ||
        !m_json.readFloat(value, where, "x", display.offset.x) ||
        !m_json.readFloat(value, where, "y", display.offset.y)) {
        return false;
    }
    // Tested as written in the file, before the folder is put in front of it.
    if (!FileUtils::isSafeRelativePath(picture)) {
        return fail(where, "\"picture\" \"" + picture + "\" is not a path inside the folder");
    }
    display.picture = m_folder + picture;
    const Value* rect = Json::member(value, "rect");
    // Without a rect hasRect stays false, and the display is complete as it is.
    if (!rect) {
        return true;
    }
    float numbers[4] = {0, 0, 0, 0};
    // The size is tested before the elements are indexed, and the loop stops at the first element
    // that is not a number.
    bool valid = rect->IsArray() && rect->Size() == 4;
    for (rapidjson::SizeType i = 0; valid && i < 4; ++i) {
        valid = Json::toFloat((*rect)[i], numbers[i]);
    }
    // The position may be 0 but the size may not: [0, 0, 32, 16] passes, [0, 0, 32, 0] is refused.
    if (!valid || numbers[0] < 0 || numbers[1] < 0 || numbers[2] <= 0 || numbers[3] <= 0) {
        return fail(where, "\"rect\" must be [x, y, width, height] with x, y >= 0 and a size "
                           "above 0");
    }
    display.hasRect = true;
    display.rect = Rect(numbers[0], numbers[1], numbers[2], numbers[3]);
    return true;
}

bool ArmatureFileReader::readMovement(const Value& value, const std::string& where,
                                      const ArmatureData& armature, MovementData& movement) {
    if (!m_json.expectObject(value, where) ||
        !m_json.readString(value, where, "name", movement.name, true) ||
        !m_json.readInt(value, where, "duration", movement.duration, true) ||
        !m_json.readBool(value, where, "loop", movement.loop)) {
        return false;
    }
    std::string named = where + " \"" + movement.name + "\"";
    // ArmatureAnimation::advance() takes the duration off the playhead on each loop; with 0 the
    // subtraction would get it nowhere.
    if (movement.duration < 1) {
        return fail(named, "\"duration\" must be at least 1 frame");
    }
    if (const Value* keyFrames = Json::member(value, "keyframes")) {
        if (!readTimelines(*keyFrames, named, armature, movement)) {
            return false;
        }
    }
    if (const Value* events = Json::member(value, "events")) {
        return readEvents(*events, named, movement);
    }
    return true;
}

// Reads one timeline per bone named in the object and resolves the names to indices. Bones that
// are not named get no timeline, and refreshPose() leaves them in their rest pose.
bool ArmatureFileReader::readTimelines(const Value& keyFrames, const std::string& where,
                                       const ArmatureData& armature, MovementData& movement) {
    if (!keyFrames.IsObject()) {
        return fail(where, "\"keyframes\" must be an object of bone names");
    }
    for (auto member = keyFrames.MemberBegin(); member != keyFrames.MemberEnd(); ++member) {
        // Built with its length, so a name containing a null character is compared whole and not
        // cut short.
        std::string boneName(member->name.GetString(), member->name.GetStringLength());
        std::string at = where + ".keyframes \"" + boneName + "\"";
        MovementData::BoneTimeline timeline;
        timeline.boneIndex = armature.findBone(boneName);
        // refreshPose() uses this index without a check of its own, so an unknown name must be
        // stopped here.
        if (timeline.boneIndex < 0) {
            return fail(at, "no bone of the armature has this name");
        }
        // Two timelines for one bone would both be sampled in refreshPose(), and the later would
        // overwrite the earlier.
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
            // A keyframe starts from the pose before it, the first one from the rest pose. If
            // frame 0 sets x to 10 and frame 5 sets only a rotation, frame 5 keeps x at 10. The
            // reference may point into the vector, so it must not be used after the push_back
            // below, which can move the elements.
            const BonePose& previous =
                timeline.keyFrames.empty() ? bone.rest : timeline.keyFrames.back().pose;
            if (!readKeyFrame(list[i], keyAt, bone, movement.duration, previous, keyFrame)) {
                return false;
            }
            // Frames must strictly rise: 0, 5, 9 passes, 0, 5, 5 does not.
            if (!timeline.keyFrames.empty() && keyFrame.frame <= timeline.keyFrames.back().frame) {
                return fail(keyAt, "\"frame\" must come after the frame of the keyframe before");
            }
            timeline.keyFrames.push_back(keyFrame);
        }
        movement.timelines.push_back(std::move(timeline));
    }
    // Armature::update() does not pose a still movement again as its playhead moves, so one
    // timeline that changes must be enough to make this false. An empty object of keyframes counts
    // as still, because all_of holds for an empty list.
    movement.still = std::all_of(
        movement.timelines.begin(), movement.timelines.end(),
        [](const MovementData::BoneTimeline& timeline) { return timeline.holdsStill(); });
    return true;
}

bool ArmatureFileReader::readKeyFrame(const Value& value, const std::string& where,
                                      const ArmatureData::Bone& bone, int duration,
                                      const BonePose& previous, MovementData::KeyFrame& keyFrame) {
    // Unlike the pose, the tween is not carried over from the keyframe before: leaving it out
    // gives linear again.
    std::string tween = "linear";
    // Must come before readPose(), which then replaces the values the file gives.
    keyFrame.pose = previous;
    if (!m_json.expectObject(value, where) ||
        !m_json.readInt(value, where, "frame", keyFrame.frame, true) ||
        !m_json.readString(value, where, "tween", tween) ||
        !readPose(value, where, static_cast<int>(bone.displays.size()), keyFrame.pose)) {
        return false;
    }
    // Both ends are allowed: with a duration of 10 the frames 0 and 10 are valid, 11 is not.
    if (keyFrame.frame < 0 || keyFrame.frame > duration) {
        return fail(where, "\"frame\" must be from 0 to the duration, " + std::to_string(duration));
    }
    if (!tweenFromName(tween, keyFrame.tween)) {
        return fail(where, "\"tween\" \"" + tween + "\" is not a tween");
    }
    return true;
}

bool ArmatureFileReader::readEvents(const Value& events, const std::string& where,
                                    MovementData& movement) {
    if (!events.IsArray()) {
        return fail(where, "\"events\" must be a list");
    }
    for (rapidjson::SizeType i = 0; i < events.Size(); ++i) {
        MovementData::FrameEvent event;
        std::string at = Json::element(where, "events", i);
        if (!m_json.expectObject(events[i], at) ||
            !m_json.readInt(events[i], at, "frame", event.frame, true) ||
            !m_json.readString(events[i], at, "name", event.name, true)) {
            return false;
        }
        // An event on the last frame is reported just before the Complete or LoopComplete of that
        // pass. In a looping movement, events on frame 0 and on the last frame are separate and
        // both are reported.
        if (event.frame < 0 || event.frame > movement.duration) {
            return fail(at, "\"frame\" must be from 0 to the duration, " +
                                std::to_string(movement.duration));
        }
        movement.events.push_back(std::move(event));
    }
    // queueFrameEvents() walks the list as it stands, so sorting here is what makes call-backs
    // come in frame order. The stable sort keeps events of the same frame in the order of the
    // file.
    std::stable_sort(movement.events.begin(), movement.events.end(),
                     [](const MovementData::FrameEvent& a, const MovementData::FrameEvent& b) {
                         return a.frame < b.frame;
                     });
    return true;
}

// Reads a rest pose or a keyframe's pose over the values already in pose, which the caller sets up
// as defaults. The limits are tested afterwards, on the combined result. When it fails, pose may
// be partly changed; the callers then drop the bone or keyframe that holds it.
bool ArmatureFileReader::readPose(const Value& object, const std::string& where, int displayCount,
                                  BonePose& pose) {
    if (!m_json.readFloat(object, where, "x", pose.position.x) ||
        !m_json.readFloat(object, where, "y", pose.position.y) ||
        !m_json.readFloat(object, where, "scaleX", pose.scaleX) ||
        !m_json.readFloat(object, where, "scaleY", pose.scaleY) ||
        !m_json.readFloat(object, where, "rotation", pose.rotation) ||
        !m_json.readFloat(object, where, "opacity", pose.opacity) ||
        !m_json.readInt(object, where, "display", pose.display)) {
        return false;
    }
    if (pose.opacity < 0 || pose.opacity > 255) {
        return fail(where, "\"opacity\" must be from 0 to 255");
    }
    // With two displays -1, 0 and 1 are valid; for a bone without displays only -1 is.
    if (pose.display < -1 || pose.display >= displayCount) {
        return fail(where, "\"display\" must be -1 (none) or the index of one of the bone's " +
                               std::to_string(displayCount) + " displays");
    }
    return true;
}

} // namespace engine
