// Reading layout files: the demo layout becomes the widget tree it describes,
// parsed files are cached until purged, and every kind of bad file is logged
// with its name and the problem and gives null.

#include "ui/LayoutReader.h"
#include "LogCapture.h"
#include "UiTestSupport.h"
#include "render/LabelAtlas.h"
#include "ui/AtlasLabel.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/LayoutFileParser.h"
#include "ui/LoadingBar.h"
#include "ui/Panel.h"
#include "ui/Slider.h"
#include "ui/TextLabel.h"
#include "ui/WidgetLookup.h"

#include <string>

namespace {

using engine::LayoutReader;
using engine::Widget;

// Lookup for widgets a test relies on: it checks the type as well as the name, and a miss adds a
// test failure that names the widget. EXPECT is used because an ASSERT can't stand in a function
// that returns a value.
template <typename T> T* find(Widget* root, const char* name) {
    T* widget = engine::findWidget<T>(root, name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

class LayoutReaderTest : public ui_testing::UiTest {
protected:
    /// Writes a file into a scratch asset root of this test's own, which becomes
    /// the asset root.
    void writeAsset(const std::string& name, const std::string& text) {
        std::string folder = testing_support::scratchFolder("ui_scratch");
        // From here on files are looked up in the scratch folder, so a test that also needs a
        // fixture layout has to load it before its first writeAsset.
        engine::FileUtils::getInstance()->setAssetRoot(folder);
        testing_support::writeFile(folder + "/" + name, text);
    }
    static LayoutReader* reader() { return LayoutReader::getInstance(); }
};

TEST_F(LayoutReaderTest, TheDemoLayoutBecomesTheTreeItDescribes) {
    Widget* root = reader()->widgetFromFile("demo_layout.json");
    ASSERT_NE(root, nullptr);
    auto* panel = find<engine::Panel>(root, "demo_root");
    // The lookup starts with the root itself and not with its children.
    EXPECT_EQ(panel, root);
    EXPECT_EQ(panel->getBackGroundColorType(), engine::BackgroundColorType::Solid);
    EXPECT_EQ(panel->getBackGroundColor(), engine::Color3B(30, 45, 70));
    EXPECT_EQ(panel->getContentSize(), engine::Size(720, 1280));

    auto* dialog = find<engine::Panel>(root, "demo_panel");
    EXPECT_EQ(dialog->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_TRUE(dialog->isTouchEnabled());
    EXPECT_EQ(dialog->getBackGroundImage(), "panel.png");

    auto* play = find<engine::Button>(root, "btn_play");
    EXPECT_EQ(play->getTag(), 19991);
    EXPECT_EQ(play->getPosition(), engine::Vec2(280, 580));
    EXPECT_EQ(play->getContentSize(), engine::Size(200, 80)) << "the picture's size";
    EXPECT_EQ(play->getTitleText(), "Play");
    EXPECT_TRUE(play->isTouchEnabled()) << "buttons take touches unless the file says not";
    auto* locked = find<engine::Button>(root, "btn_locked");
    // The enabled flag and the look are checked separately, since a button could refuse touches
    // and still be drawn as if it took them.
    EXPECT_FALSE(locked->isEnabled());
    EXPECT_EQ(locked->getLook(), engine::Button::Look::Disabled);

    EXPECT_TRUE(find<engine::CheckBox>(root, "CheckBox_sound")->getSelectedState());
    EXPECT_EQ(find<engine::Slider>(root, "Slider_music")->getPercent(), 60);
    EXPECT_EQ(find<engine::LoadingBar>(root, "main_progress_bar")->getPercent(), 70);

    auto* coins = find<engine::AtlasLabel>(root, "AtlasLabel_coins");
    EXPECT_EQ(coins->getStringValue(), "1250:30");
    // "1250:30" has seven characters of 24 x 32 each, so the size is 168 x 32. The scale of 1.5 is
    // not part of it, as the next check shows.
    EXPECT_EQ(coins->getContentSize(), engine::Size(7 * 24, 32));
    EXPECT_FLOAT_EQ(coins->getScaleX(), 1.5f);
    EXPECT_EQ(coins->getLabel()->getCharMapFile(), "digits.png");

    auto* title = find<engine::TextLabel>(root, "demo_title");
    EXPECT_EQ(title->getStringValue(), "Settings");
    EXPECT_FLOAT_EQ(title->getFontSize(), 56);
    EXPECT_EQ(title->getColor(), engine::Color3B(90, 50, 20));
    // Just a lower bound, because the exact width depends on the font's metrics.
    EXPECT_GT(title->getContentSize().width, 100.0f) << "sized by its text";

    EXPECT_EQ(engine::seekWidgetByTag(root, 19991), play);
    EXPECT_EQ(engine::seekWidgetByName(root, "no_such_widget"), nullptr);
}

TEST_F(LayoutReaderTest, TypedLookupNamesTheLayoutAndWidgetOfEveryMiss) {
    Widget* root = reader()->widgetFromFile("demo_layout.json");
    ASSERT_NE(root, nullptr);
    // Created after the layout is loaded, so the lines counted below come from the lookups alone.
    testing_support::LogCapture log;
    EXPECT_EQ(engine::findWidget<engine::Button>(root, "btn_play")->getTag(), 19991);
    // A hit must be silent, otherwise the counts for the two misses would mean nothing.
    EXPECT_TRUE(log.lines.empty());

    EXPECT_EQ(engine::findWidget<engine::Button>(root, "no_such_widget"), nullptr);
    EXPECT_EQ(log.count({"demo_layout.json", "\"no_such_widget\""}), 1);
    EXPECT_EQ(engine::findWidget<engine::Slider>(root, "btn_play"), nullptr)
        << "a button is no slider";
    // The widget exists but has another type. The lookup gives null instead of a wrongly cast
    // pointer, and the line names the type really found, Button, where a Slider was asked for.
    EXPECT_EQ(log.count({"demo_layout.json", "\"btn_play\"", "Button"}), 1);
    // One line for each miss and none besides.
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(LayoutReaderTest, ParsedFilesAreCachedUntilPurged) {
    const std::string first = R"({"version": 1, "root": {"type": "Widget", "name": "first"}})";
    const std::string second = R"({"version": 1, "root": {"type": "Widget", "name": "second"}})";
    writeAsset("cached.json", first);
    Widget* a = reader()->widgetFromFile("cached.json");
    // Same file name, different content. The root's name is the one thing that differs, so it
    // tells which version a tree was built from.
    writeAsset("cached.json", second);
    Widget* b = reader()->widgetFromFile("cached.json");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b) << "each call builds a new tree";
    EXPECT_EQ(b->getName(), "first") << "the file was read once";
    // Two calls for one name share one entry. The cache holds the parsed file and not the widgets,
    // which is why a and b are different trees.
    EXPECT_EQ(reader()->cachedFileCount(), 1u);

    reader()->purge();
    EXPECT_EQ(reader()->cachedFileCount(), 0u);
    // With the entry gone the file is read again, and its second content shows up for the first
    // time.
    EXPECT_EQ(reader()->widgetFromFile("cached.json")->getName(), "second");
    EXPECT_EQ(a->getName(), "first") << "trees built before the purge are untouched";
}

// One row of the table of bad files. The name becomes part of the test's name, so it must be
// unique and made of letters, digits or underscores. The text is a std::string because most rows
// build it with the helpers below.
struct BadFile {
    const char* name;
    std::string text;
    const char* problem; // part of the logged line
};

// Puts a root, and animations if there are any, into an otherwise valid file, so that a row's
// single flaw lies in the part it passes. With no animations the key is left out altogether:
// widgetFile(kBox) gives {"version": 1, "root": {"type": "Widget", "name": "box"}}.
std::string widgetFile(const std::string& root, const std::string& animations = "") {
    return R"({"version": 1, "root": )" + root +
           (animations.empty() ? "" : R"(, "animations": )" + animations) + "}";
}

// Builds a chain of single children from the innermost widget outwards. Counting starts at 1
// because the first text is already one level: nested(1) is a lone widget, nested(3) wraps it
// twice.
std::string nested(int depth) {
    std::string text = R"({"type": "Widget"})";
    for (int i = 1; i < depth; ++i) {
        text = R"({"type": "Widget", "children": [)" + text + "]}";
    }
    return text;
}

// A valid tree for the animation rows: tracks can name "box", while "ghost" is sure to be missing.
const std::string kBox = R"({"type": "Widget", "name": "box"})";

// Joins the scratch-file helper to the table, so a new kind of bad file needs just a new row.
class BadLayoutTest : public LayoutReaderTest, public ::testing::WithParamInterface<BadFile> {};

// The rows go from the whole text through the version and the root to widgets and animations.
// Where a problem text holds a path, the place is tested too: the slider with 150 percent is the
// root's first child, so the log must say root.children[0], and of the times 0.5 and 0.2 it is
// keyframes[1] that is blamed. TooDeep takes the parser's own limit plus one, so it stays just
// over the edge if the limit changes. The lambda at the end names each test after its row.
INSTANTIATE_TEST_SUITE_P(
    Files, BadLayoutTest,
    ::testing::Values(
        BadFile{"NotJson", "{\"version\": 1, ", "not JSON"}, BadFile{"Empty", "", "not JSON"},
        BadFile{"NotAnObject", "[1, 2]", "must be a JSON object"},
        BadFile{"NoVersion", R"({"root": {"type": "Widget"}})", "\"version\" is missing"},
        BadFile{"LaterVersion", R"({"version": 2, "root": {"type": "Widget"}})",
                "\"version\" must be 1"},
        BadFile{"NoRoot", R"({"version": 1})", "\"root\" (the root widget) is missing"},
        BadFile{"UnknownType", widgetFile(R"({"type": "Knob"})"), "unknown widget type \"Knob\""},
        BadFile{"UnknownKey", widgetFile(R"({"type": "Widget", "colour": [1, 2, 3]})"),
                "unknown key \"colour\""},
        BadFile{"KeyOfAnotherType", widgetFile(R"({"type": "ImageView", "percent": 5})"),
                "unknown key \"percent\""},
        BadFile{"WrongPictureRole",
                widgetFile(R"({"type": "Button", "name": "b", "pictures": {"bar": "x.png"}})"),
                "root \"b\": a Button has no picture \"bar\""},
        BadFile{"PathOutOfTheAssets",
                widgetFile(R"({"type": "ImageView", "pictures": {"picture": "../x.png"}})"),
                "relative asset path"},
        BadFile{"PercentOutOfRange",
                widgetFile(R"({"type": "Widget", "children": [{"type": "Slider",
                    "name": "s", "percent": 150}]})"),
                "root.children[0] \"s\": \"percent\" must be a whole number from 0 to 100"},
        BadFile{"FractionalTag", widgetFile(R"({"type": "Widget", "tag": 2.5})"),
                "\"tag\" must be a whole number"},
        BadFile{"ColourOutOfRange", widgetFile(R"({"type": "Widget", "color": [0, 300, 0]})"),
                "\"color\" must be a list of three whole numbers 0 to 255"},
        BadFile{"PositionNotAPair", widgetFile(R"({"type": "Widget", "position": [1]})"),
                "\"position\" must be a list of two numbers"},
        BadFile{"NegativeSize", widgetFile(R"({"type": "Widget", "size": [10, -1]})"),
                "\"size\" must not be negative"},
        BadFile{"AtlasWithoutGlyphSize",
                widgetFile(R"({"type": "AtlasLabel", "pictures": {"strip": "d.png"}})"),
                "\"glyphSize\""},
        BadFile{"TooDeep", widgetFile(nested(engine::LayoutFileParser::kMaxDepth + 1)),
                "nest deeper than"},
        BadFile{"AnimationOfAMissingWidget",
                widgetFile(kBox, R"([{"name": "Add", "tracks": [{"widget": "ghost",
                    "keyframes": [{"time": 0}]}]}])"),
                "animations[0].tracks[0]: the tree has no widget \"ghost\""},
        BadFile{"KeyframesOutOfOrder",
                widgetFile(kBox, R"([{"name": "Add", "tracks": [{"widget": "box",
                    "keyframes": [{"time": 0.5}, {"time": 0.2}]}]}])"),
                "keyframes[1]: \"time\" must be 0 or more and later than the keyframe before"},
        BadFile{"UnknownEasing", widgetFile(kBox, R"([{"name": "Add", "tracks": [{"widget": "box",
                    "keyframes": [{"time": 0, "easing": "bounce"}]}]}])"),
                "\"easing\" must be one of"},
        BadFile{"DurationShorterThanTheKeyframes",
                widgetFile(kBox, R"([{"name": "Add", "duration": 0.1, "tracks": [{
                    "widget": "box", "keyframes": [{"time": 0.5}]}]}])"),
                "\"duration\" must be at least"},
        BadFile{"TwoAnimationsOfOneName", widgetFile(kBox, R"([{"name": "Add", "tracks": []},
                                     {"name": "Add", "tracks": []}])"),
                "a second animation named \"Add\""}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

TEST_P(BadLayoutTest, IsLoggedWithItsNameAndGivesNull) {
    writeAsset("bad_layout.json", GetParam().text);
    testing_support::LogCapture log;
    EXPECT_EQ(reader()->widgetFromFile("bad_layout.json"), nullptr);
    EXPECT_TRUE(log.contains("layout \"bad_layout.json\"")) << log.lines.size() << " lines";
    // Matches part of the line, so the wording around the problem may change freely. On a failure
    // the last logged line is printed for comparison.
    EXPECT_TRUE(log.contains(GetParam().problem))
        << (log.lines.empty() ? std::string("nothing logged") : log.lines.back());
    // A rejected file must leave no entry behind, or a corrected one under the same name would not
    // be read.
    EXPECT_EQ(reader()->cachedFileCount(), 0u);
}

TEST_F(LayoutReaderTest, AMissingFileIsLoggedAndTriedAgainLater) {
    testing_support::LogCapture log;
    EXPECT_EQ(reader()->widgetFromFile("UI/Missing_UI.ExportJson"), nullptr);
    EXPECT_TRUE(log.contains("layout \"UI/Missing_UI.ExportJson\": missing or unreadable"));
    // An absolute path is turned down for its form, which the log keeps apart from a file that
    // can't be found. Null alone would not show the difference.
    EXPECT_EQ(reader()->widgetFromFile("/etc/passwd"), nullptr);
    EXPECT_TRUE(log.contains("layout \"/etc/passwd\": refused"));

    // An unfinished object, so the file is found this time but can't be parsed.
    writeAsset("late.json", "{");
    EXPECT_EQ(reader()->widgetFromFile("late.json"), nullptr);
    writeAsset("late.json", widgetFile(kBox)); // mended: the failure was not cached
    // Succeeds under the same name without a purge in between.
    EXPECT_NE(reader()->widgetFromFile("late.json"), nullptr);
}

TEST_F(LayoutReaderTest, MissingPicturesStillGiveTheTree) {
    // The size is given because a button otherwise takes it from its picture, as btn_play does in
    // the demo layout, and here there is no picture to take it from.
    writeAsset("no_pictures.json", widgetFile(R"({"type": "Button", "name": "b", "size": [120, 40],
                    "pictures": {"normal": "UI/none.png"}})"));
    testing_support::LogCapture log;
    Widget* root = reader()->widgetFromFile("no_pictures.json");
    // A missing picture is a lesser fault than a malformed layout: it is logged, but the tree is
    // still built.
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getContentSize(), engine::Size(120, 40)) << "the given size stands in";
    EXPECT_TRUE(log.contains("UI/none.png"));
}

} // namespace
