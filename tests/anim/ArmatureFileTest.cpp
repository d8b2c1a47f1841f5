// Registering armature files: what a file holds, reading once, and bad files
// that are logged and leave nothing of themselves behind.

#include "AnimTestSupport.h"

using namespace engine;
using anim_testing::AnimTest;
using anim_testing::scratchFolder;
using anim_testing::writeFile;
using testing_support::LogCapture;

namespace {

// Counts matching lines, not matches: a line that holds the text twice still adds one. The tests
// use it where a plain "contains" could not tell a message logged once from one logged twice.
int linesMentioning(const LogCapture& log, const std::string& text) {
    int count = 0;
    for (const std::string& line : log.lines) {
        count += line.find(text) != std::string::npos ? 1 : 0;
    }
    return count;
}

/// A file of one armature with one bone and the given movements.
std::string oneBoneFile(const std::string& name, const std::string& movements = "[]") {
    // The movements text is pasted in without quotes, so it must be a complete JSON list, brackets
    // included; the default "[]" gives an armature without movements. The single bone "b" has one
    // display, which makes 0 its only picture index.
    return R"({"frameRate": 30, "armatures": [{"name": ")" + name +
           R"(", "bones": [{"name": "b", "displays": [{"picture": "p.png"}]}], "movements": )" +
           movements + "}]}";
}

} // namespace

class ArmatureFileTest : public AnimTest {
protected:
    void SetUp() override {
        // The base set-up has to come first: it chooses the fixtures as asset root, and the
        // scratch folder set afterwards must be the root that stays in force.
        AnimTest::SetUp();
        folder = scratchFolder("anim_scratch");
        FileUtils::getInstance()->setAssetRoot(folder);
    }

    void write(const std::string& path, const std::string& text) {
        // For "fx/one/one.json" the last slash is at 6, so the folders "fx/one" are created under
        // the scratch folder. A path without a slash, such as "a.json", goes straight into the
        // scratch folder, which needs no creating here.
        size_t slash = path.find_last_of('/');
        if (slash != std::string::npos) {
            FileUtils::createDirectories(folder + "/" + path.substr(0, slash));
        }
        // The scratch folder is also the asset root, so a test passes the same relative path to
        // this method and to addArmatureFileInfo. Writing to a path again replaces what an earlier
        // call put there.
        writeFile(folder + "/" + path, text);
    }

    std::string folder;
};

TEST_F(ArmatureFileTest, TheDemoFileHoldsItsBonesMovementsAndFrameRate) {
    // The demo file is part of the shared test data, so the root is moved away from the scratch
    // folder that SetUp chose.
    FileUtils::getInstance()->setAssetRoot(BUBBLE_TEST_DATA_DIR);
    ASSERT_TRUE(manager()->addArmatureFileInfo("demo.json"));
    EXPECT_TRUE(manager()->isFileRegistered("demo.json"));
    auto data = manager()->getArmatureData("demo_robot");
    ASSERT_NE(data, nullptr);
    EXPECT_FLOAT_EQ(data->frameRate, 30);
    // Asserted rather than expected, because the lines below index into the list and would read
    // past its end if bones were missing.
    ASSERT_EQ(data->bones.size(), 5u);
    EXPECT_EQ(data->bones[3].name, "head");
    // The parent is kept as a position in the bones list, not as a name, so 0 means the first
    // bone. A parent has to stand earlier in the list than its children.
    EXPECT_EQ(data->bones[3].parentIndex, 0);
    EXPECT_EQ(data->bones[3].zOrder, 1);
    EXPECT_EQ(data->bones[3].displays.size(), 2u);
    EXPECT_FLOAT_EQ(data->bones[1].displays[0].anchor.y, 0.9f);
    const MovementData* wave = data->findMovement("demo_robot_Wave");
    // Stops the test here when the movement is not found, since the next lines read through the
    // pointer.
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->duration, 36);
    EXPECT_FALSE(wave->loop);
    ASSERT_EQ(wave->events.size(), 1u);
    EXPECT_EQ(wave->events[0].name, "wave");
    EXPECT_TRUE(data->findMovement("demo_robot_Static")->loop);
}

TEST_F(ArmatureFileTest, PicturesAreInTheFilesFolderAndLeftOutKeyframeValuesCarryOn) {
    // The second keyframe gives only x. Its y and rotation must therefore come from frame 0, as 5
    // and 30, while x changes from 10 to 20. Neither keyframe names a display, so that value has
    // nothing but the bone's rest pose to come from.
    write("fx/one/one.json",
          oneBoneFile("alpha", R"([{"name": "m", "duration": 10, "keyframes": {"b": [
              {"frame": 0, "x": 10, "y": 5, "rotation": 30},
              {"frame": 10, "x": 20}]}}])"));
    ASSERT_TRUE(manager()->addArmatureFileInfo("fx/one/one.json"));
    auto data = manager()->getArmatureData("alpha");
    ASSERT_NE(data, nullptr);
    // The file says just "p.png"; the stored path has the folder of the armature file put in
    // front, so the picture is looked up beside the file and not at the asset root.
    EXPECT_EQ(data->bones[0].displays[0].picture, "fx/one/p.png");
    // The armature has one bone and the movement one list of keyframes, so timeline 0 belongs to
    // "b" and keyframe 1 is the one at frame 10.
    const BonePose& second = data->movements[0].timelines[0].keyFrames[1].pose;
    EXPECT_FLOAT_EQ(second.position.x, 20);
    EXPECT_FLOAT_EQ(second.position.y, 5) << "from the keyframe before, not the rest pose";
    EXPECT_FLOAT_EQ(second.rotation, 30);
    EXPECT_EQ(second.display, 0) << "the rest display";
}

TEST_F(ArmatureFileTest, AMovementHoldsStillOnlyWhenEveryKeyframeHoldsTheSamePose) {
    // In "held" the later keyframes leave out x and rotation and so carry on 10 and 5; a tween
    // between equal poses moves nothing. "rest" has no keyframes at all. Each of the other three
    // changes a single value, by half a unit of x, by opacity, or by hiding the display with -1,
    // and any one of these is enough to make the movement not still.
    write("still.json", oneBoneFile("still", R"([
        {"name": "held", "duration": 10, "loop": true, "keyframes": {"b": [
            {"frame": 0, "x": 10, "rotation": 5}, {"frame": 4, "tween": "easeInOut"},
            {"frame": 10}]}},
        {"name": "rest", "duration": 10, "keyframes": {}},
        {"name": "slides", "duration": 10, "keyframes": {"b": [
            {"frame": 0, "x": 10}, {"frame": 10, "x": 10.5}]}},
        {"name": "fades", "duration": 10, "keyframes": {"b": [
            {"frame": 0}, {"frame": 10, "opacity": 254}]}},
        {"name": "blinks", "duration": 10, "keyframes": {"b": [
            {"frame": 0}, {"frame": 5, "display": -1}]}}])"));
    ASSERT_TRUE(manager()->addArmatureFileInfo("still.json"));
    auto data = manager()->getArmatureData("still");
    ASSERT_NE(data, nullptr);
    for (const auto& [movement, still] :
         std::vector<std::pair<std::string, bool>>{{"held", true},
                                                   {"rest", true},
                                                   {"slides", false},
                                                   {"fades", false},
                                                   {"blinks", false}}) {
        // A missing movement ends the test with its name in the message, before the next line
        // reads through the pointer.
        ASSERT_NE(data->findMovement(movement), nullptr) << movement;
        EXPECT_EQ(data->findMovement(movement)->still, still) << movement;
    }

    // A still movement's figure is posed once, when it begins: a bone set by
    // hand stays where it was put until the armature is posed again.
    Armature* armature = Armature::create("still");
    // Only an armature in the running scene is updated by a frame, so without this the checks
    // after runFrameOf would prove nothing.
    scene->addChild(armature);
    // Playing poses the bones at once: x is already 10 in the check below, although no frame has
    // run yet.
    armature->getAnimation()->play("held");
    Bone* bone = armature->getBone("b");
    EXPECT_FLOAT_EQ(bone->getPositionX(), 10);
    // 40 is a value that no keyframe of this file holds, so reading it back after the frame shows
    // that the update did not pose the bone again.
    bone->setPositionX(40);
    runFrameOf(0.1f);
    EXPECT_FLOAT_EQ(bone->getPositionX(), 40);
    // Puts the current pose back without starting the movement again, which is how a change made
    // by hand to a still figure is undone.
    armature->refreshPose();
    EXPECT_FLOAT_EQ(bone->getPositionX(), 10);
    armature->getAnimation()->play("slides");
    // Set after play, because play itself poses the bone and would overwrite the value before the
    // frame could be tested.
    bone->setPositionX(40);
    runFrameOf(0.1f);
    // 0.1 s at 30 frames a second is frame 3 of 10. From x 10 to 10.5 that gives 10 + 0.5 * 3 / 10
    // = 10.15, so the frame has replaced the 40 set by hand.
    EXPECT_NEAR(bone->getPositionX(), 10.15f, 1e-4);
}

TEST_F(ArmatureFileTest, RegisteringTwiceReadsOnce) {
    write("a.json", oneBoneFile("alpha"));
    ASSERT_TRUE(manager()->addArmatureFileInfo("a.json"));
    write("a.json", oneBoneFile("beta")); // a second read would find beta
    // Succeeds without reading: the file now holds beta, yet alpha stays registered and beta is
    // unknown. Changing a file on disk has no effect once its path is registered.
    EXPECT_TRUE(manager()->addArmatureFileInfo("a.json"));
    EXPECT_NE(manager()->getArmatureData("alpha"), nullptr);
    EXPECT_EQ(manager()->getArmatureData("beta"), nullptr);

    LogCapture log;
    EXPECT_FALSE(manager()->addArmatureFileInfo("fx/missing.json"));
    // A repeated attempt fails just like the first one, but must not add a second log line. The
    // path is still not counted as registered.
    EXPECT_FALSE(manager()->addArmatureFileInfo("fx/missing.json"));
    EXPECT_FALSE(manager()->isFileRegistered("fx/missing.json"));
    EXPECT_EQ(linesMentioning(log, "\"fx/missing.json\": missing"), 1) << "logged once";
}

TEST_F(ArmatureFileTest, AFileNamingARegisteredArmatureIsRefusedWhole) {
    write("a.json", oneBoneFile("alpha"));
    ASSERT_TRUE(manager()->addArmatureFileInfo("a.json"));
    // The new name "gamma" stands before the clashing "alpha" on purpose. Code that registered
    // armatures while reading would already have stored gamma by the time it met the clash.
    write("b.json", R"({"frameRate": 30, "armatures": [
        {"name": "gamma", "bones": []}, {"name": "alpha", "bones": []}]})");
    LogCapture log;
    EXPECT_FALSE(manager()->addArmatureFileInfo("b.json"));
    EXPECT_TRUE(log.contains("\"b.json\": armature \"alpha\" is already registered from "
                             "\"a.json\""));
    EXPECT_EQ(manager()->getArmatureData("gamma"), nullptr);
    // The alpha in b.json has no bones and the one in a.json has one, so the count tells which of
    // the two is held.
    EXPECT_EQ(manager()->getArmatureData("alpha")->bones.size(), 1u) << "the first one stays";
}

TEST_F(ArmatureFileTest, UnknownArmatureNamesGiveAnEmptyNodeAndALogLine) {
    // The capture has to exist before create is called, because the unknown name is logged during
    // that call.
    LogCapture log;
    Armature* armature = Armature::create("nobody");
    ASSERT_NE(armature, nullptr);
    EXPECT_TRUE(log.contains("armature \"nobody\""));
    EXPECT_TRUE(armature->getBones().empty());
    EXPECT_EQ(armature->getBone("b"), nullptr);
    // Without armature data no movement can be found, so play logs the name and leaves the
    // animation stopped instead of failing.
    armature->getAnimation()->play("anything");
    EXPECT_TRUE(log.contains("unknown movement \"anything\""));
    EXPECT_FALSE(armature->getAnimation()->isPlaying());
    scene->addChild(armature);
    runFrames(3); // an empty node runs and draws like any other
    EXPECT_EQ(armature->getChildrenCount(), 0u);
}

// Bad files ---------------------------------------------------------------

struct BadFile {
    // Doubles as the name of the generated test, so it must be unique in the list and hold only
    // letters, digits or underscores.
    const char* label;
    std::string text;    ///< the whole file
    const char* problem; ///< part of the log line
};

// GoogleTest finds this overload through the argument's type and prints the label in its messages,
// in place of the raw bytes of the struct.
void PrintTo(const BadFile& c, std::ostream* out) {
    *out << c.label;
}

/// A file whose first armature "fine" is good and whose second is bad, so a
/// half-registered file would leave "fine" behind.
std::string afterAGoodArmature(const std::string& badArmature) {
    // The bad text is placed after a comma inside the list, so it must be one complete armature
    // object. "fine" has a bone without displays, which is valid, so the problem reported has to
    // come from the second armature.
    return R"({"frameRate": 30, "armatures": [{"name": "fine", "bones": [{"name": "b"}]}, )" +
           badArmature + "]}";
}

/// A second armature with one bone "b" (two displays) and one movement.
std::string withMovement(const std::string& movement) {
    // With two displays the valid indexes are 0 and 1, which makes 2 the first one out of range.
    // The list brackets are supplied here, so a caller can pass two movements separated by a
    // comma, as the case with a repeated name does.
    return afterAGoodArmature(
        R"({"name": "bad", "bones": [{"name": "b", "displays": [{"picture": "p.png"},
            {"picture": "q.png"}]}], "movements": [)" +
        movement + "]}");
}

// The text is the whole value for bone "b", brackets included, so an empty list can be tested too.
// The duration of 10 allows keyframes from 0 to 10; 11 is the first frame beyond the end.
std::string withKeyFrames(const std::string& keyFrames) {
    return withMovement(R"({"name": "m", "duration": 10, "keyframes": {"b": )" + keyFrames + "}}");
}

// Here the caller supplies the list brackets, unlike in withMovement.
std::string withBones(const std::string& bones) {
    return afterAGoodArmature(R"({"name": "bad", "bones": )" + bones + "}");
}

class ArmatureBadFileTest : public ArmatureFileTest,
                            public ::testing::WithParamInterface<BadFile> {};

TEST_P(ArmatureBadFileTest, IsLoggedWithItsProblemAndRegistersNothing) {
    const BadFile& bad = GetParam();
    // Written into a subfolder so that the log line has to name the path as it was passed in,
    // folder included.
    write("fx/bad.json", bad.text);
    LogCapture log;
    EXPECT_FALSE(manager()->addArmatureFileInfo("fx/bad.json"));
    bool named = false;
    for (const std::string& line : log.lines) {
        // Both the path and the problem must be in the same line. Two separate lines holding one
        // each do not count, while further log lines do no harm.
        named = named || (line.find("\"fx/bad.json\"") != std::string::npos &&
                          line.find(bad.problem) != std::string::npos);
    }
    // On failure the last captured line is shown, which usually tells how the actual wording
    // differs from the expected one; the empty case is handled apart because back() needs an
    // element.
    EXPECT_TRUE(named) << (log.lines.empty() ? "no log line" : log.lines.back());
    // This bites in the cases built on afterAGoodArmature: their first armature is valid, so
    // finding it would mean that the file was registered in part.
    EXPECT_EQ(manager()->getArmatureData("fine"), nullptr);
    EXPECT_EQ(manager()->getArmatureData("bad"), nullptr);
    EXPECT_FALSE(manager()->isFileRegistered("fx/bad.json"));
}

// Several cases sit right on a limit. Two keyframes at frame 5 show that frames must rise
// strictly, and an event at frame 6 of 5 is one too late. Display 0 is refused for a bone that has
// no displays. 1e300 is a valid JSON number and fits a double, but is beyond the largest float,
// about 3.4e38. Each text breaks one rule, so the expected words point at that rule.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArmatureBadFileTest,
    ::testing::Values(
        BadFile{"NotJson", "{\"frameRate\": 30,", "not JSON"},
        BadFile{"RootIsAList", "[]", "file: must be an object"},
        BadFile{"NoFrameRate", R"({"armatures": []})", "\"frameRate\" is missing"},
        BadFile{"FrameRateZero", R"({"frameRate": 0, "armatures": []})", "above 0"},
        BadFile{"NoArmatures", R"({"frameRate": 30, "armatures": []})", "at least one armature"},
        BadFile{"TwoArmaturesOfOneName", afterAGoodArmature(R"({"name": "fine", "bones": []})"),
                "used by an earlier armature"},
        BadFile{"NamelessArmature", afterAGoodArmature(R"({"bones": []})"), "\"name\" is missing"},
        BadFile{"BonesNotAList", afterAGoodArmature(R"({"name": "bad", "bones": {}})"),
                "\"bones\" must be a list"},
        BadFile{"ParentAfterChild",
                withBones(R"([{"name": "hand", "parent": "arm"}, {"name": "arm"}])"),
                "\"parent\" \"arm\" is not an earlier bone"},
        BadFile{"TwoBonesOfOneName", withBones(R"([{"name": "x"}, {"name": "x"}])"),
                "used by an earlier bone"},
        BadFile{"PictureOutsideTheFolder",
                withBones(R"([{"name": "x", "displays": [{"picture": "../p.png"}]}])"),
                "not a path inside the folder"},
        BadFile{"RectWithoutSize", withBones(R"([{"name": "x", "displays": [{"picture": "p.png",
                    "rect": [0, 0, 0, 10]}]}])"),
                "\"rect\" must be"},
        BadFile{"RestDisplayOutOfRange", withBones(R"([{"name": "x", "display": 0}])"),
                "\"display\" must be -1"},
        BadFile{"NumberAsText", withBones(R"([{"name": "x", "x": "3"}])"),
                "\"x\" must be a number"},
        BadFile{"NumberBeyondFloat", withBones(R"([{"name": "x", "scaleX": 1e300}])"),
                "\"scaleX\" must be a number"},
        BadFile{"FractionalZOrder", withBones(R"([{"name": "x", "z": 1.5}])"),
                "\"z\" must be a whole number"},
        BadFile{"ZeroDuration", withMovement(R"({"name": "m", "duration": 0})"),
                "at least 1 frame"},
        BadFile{"LoopNotABool", withMovement(R"({"name": "m", "duration": 5, "loop": 1})"),
                "\"loop\" must be true or false"},
        BadFile{"TwoMovementsOfOneName",
                withMovement(R"({"name": "m", "duration": 5}, {"name": "m", "duration": 6})"),
                "used by an earlier movement"},
        BadFile{"KeyFramesOfAnUnknownBone",
                withMovement(R"({"name": "m", "duration": 5, "keyframes": {"z": [{"frame": 0}]}})"),
                "no bone of the armature"},
        BadFile{"SecondListForABone",
                withMovement(R"({"name": "m", "duration": 5, "keyframes": {"b": [{"frame": 0}],
                    "b": [{"frame": 1}]}})"),
                "second list of keyframes"},
        BadFile{"EmptyKeyFrameList", withKeyFrames("[]"), "at least one keyframe"},
        BadFile{"KeyFrameAfterTheEnd", withKeyFrames(R"([{"frame": 11}])"),
                "from 0 to the duration"},
        BadFile{"KeyFramesOutOfOrder", withKeyFrames(R"([{"frame": 5}, {"frame": 5}])"),
                "must come after"},
        BadFile{"UnknownTween", withKeyFrames(R"([{"frame": 0, "tween": "bounce"}])"),
                "\"bounce\" is not a tween"},
        BadFile{"OpacityAbove255", withKeyFrames(R"([{"frame": 0, "opacity": 300}])"),
                "from 0 to 255"},
        BadFile{"KeyFrameDisplayOutOfRange", withKeyFrames(R"([{"frame": 0, "display": 2}])"),
                "\"display\" must be -1"},
        BadFile{"EventAfterTheEnd", withMovement(R"({"name": "m", "duration": 5, "events": [
                    {"frame": 6, "name": "e"}]})"),
                "from 0 to the duration"},
        BadFile{"NamelessEvent",
                withMovement(R"({"name": "m", "duration": 5, "events": [{"frame": 1}]})"),
                "\"name\" is missing"}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.label); });
