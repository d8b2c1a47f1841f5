// The content gallery on a small asset folder: what it draws, what the index
// lists, and its exit code when a file of the folder is refused.

#include "Gallery.h"

#include "platform/FileUtils.h"
#include "render/PngWriter.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// The picture is named relative to the asset root, where SetUp writes it. "Add" runs for 0.2 s and
// grows the dot from a fifth of its size to full size, so the _mid and _end pictures catch it at
// different scales.
const char* const kLayout = R"({"version": 1,
  "root": {"type": "Panel", "name": "root", "size": [720, 1280], "children": [
    {"type": "ImageView", "name": "dot", "position": [360, 640], "pictures": {"picture": "photo/dot.png"}}]},
  "animations": [{"name": "Add", "tracks": [{"widget": "dot", "keyframes": [
    {"time": 0, "scale": 0.2}, {"time": 0.2, "scale": 1}]}]}]})";

// The armature names its picture relative to its own folder. ball_Remove lasts 9 frames at 30 a
// second, 0.3 s, fading the body from opaque to nothing and raising "burst" at frame 4;
// ball_Static has no keyframes at all.
const char* const kArmature = R"({"frameRate": 30, "armatures": [{"name": "ball",
  "bones": [{"name": "body", "displays": [{"picture": "ball.png"}]}],
  "movements": [
    {"name": "ball_Static", "duration": 30, "loop": true},
    {"name": "ball_Remove", "duration": 9, "events": [{"frame": 4, "name": "burst"}],
     "keyframes": {"body": [{"frame": 0, "opacity": 255}, {"frame": 9, "opacity": 0}]}}]}]})";

// Keyframes out of order: the reader refuses the whole file.
const char* const kBrokenArmature = R"({"frameRate": 30, "armatures": [{"name": "bad",
  "bones": [{"name": "body"}],
  "movements": [{"name": "bad_Remove", "duration": 9,
    "keyframes": {"body": [{"frame": 4}, {"frame": 2}]}}]}]})";

class GalleryTest : public ::testing::Test {
protected:
    // Not quiet: the gallery reads the log lines its files cause (it prints them too).
    void SetUp() override {
        // The test's name and the process id are part of the folder name, so tests running side by
        // side do not share files. Leftovers under the same name are cleared before anything is
        // written.
        work = fs::temp_directory_path() /
               ("bubble-gallery-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(getpid()));
        fs::remove_all(work);
        write("assets/UI/Demo_UI.ExportJson", kLayout);
        write("assets/zb_effect/ball/ball.ExportJson", kArmature);
        picture("assets/zb_effect/ball/ball.png", 64);
        picture("assets/photo/dot.png", 32);
        picture("assets/photo/bg_game&level&main.jpg", 72); // the reader goes by content
        // the default font, which the gallery's captions use
        fs::create_directories(work / "assets/fonts");
        fs::copy_file(std::string(BUBBLE_SOURCE_DIR) + "/assets/fonts/DejaVuSans.ttf",
                      work / "assets/fonts/DejaVuSans.ttf");
        write("assets/UI/ui_cfg.json", R"({"debug": true})"); // neither layout nor armature
    }
    void TearDown() override {
        // FileUtils is one shared object that outlives the test. Its root is reset so that later
        // tests do not look for files in the folder deleted next.
        engine::FileUtils::getInstance()->setAssetRoot("");
        fs::remove_all(work);
    }

    // The stream is a temporary that closes at the end of its statement, so the file is complete
    // before the gallery opens it.
    void write(const std::string& rel, const std::string& text) {
        fs::create_directories((work / rel).parent_path());
        std::ofstream(work / rel) << text;
    }
    // Writes a square of one even colour at four bytes a pixel, each 200; a side of 64 takes 16384
    // bytes. A failing ASSERT leaves only this helper, not the test that called it.
    void picture(const std::string& rel, int side) {
        fs::create_directories((work / rel).parent_path());
        std::vector<uint8_t> pixels(static_cast<size_t>(side * side * 4), 200);
        ASSERT_TRUE(engine::PngWriter::writeFile((work / rel).string(), side, side, pixels));
    }

    // Runs a new gallery over whatever the test has put in the folder by then, so changes to the
    // assets have to come before the call. The result is the exit code: 0 when all is drawn, 1
    // when a file was refused, 2 when there was nothing to show.
    int runGallery() {
        desktop::HostOptions options;
        options.headless = true;
        options.assetRoot = (work / "assets").string();
        options.galleryDir = (work / "out").string();
        desktop::Gallery gallery(options);
        return gallery.run();
    }

    // Reads the page anew at each call. If it was never written the text is empty, and a search
    // for a name finds nothing.
    std::string index() const {
        std::ifstream file(work / "out" / "index.html");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    fs::path work;
};

TEST_F(GalleryTest, DrawsEveryLayoutAnimationArmatureMovementAndPicture) {
    EXPECT_EQ(runGallery(), 0);
    for (const char* name :
         {"layout_Demo_UI.ExportJson.png", "layout_Demo_UI.ExportJson_Add_mid.png",
          "layout_Demo_UI.ExportJson_Add_end.png", "armature_ball_1.png", "pictures_1.png"}) {
        EXPECT_TRUE(fs::is_regular_file(work / "out" / name)) << name;
        EXPECT_NE(index().find(name), std::string::npos) << name;
    }
    EXPECT_EQ(index().find("ui_cfg"), std::string::npos); // not a layout: not drawn
}

TEST_F(GalleryTest, ARefusedFileIsListedUnderItsEntryAndFailsTheRun) {
    write("assets/zb_effect/bad/bad.ExportJson", kBrokenArmature);
    EXPECT_EQ(runGallery(), 1);
    const std::string html = index();
    const size_t entry = html.find("zb_effect/bad/bad.ExportJson : bad");
    ASSERT_NE(entry, std::string::npos);
    // The search starts at the broken file's entry, so a message further up the page cannot
    // satisfy it.
    const size_t problem = html.find("nothing of the file is registered", entry);
    EXPECT_NE(problem, std::string::npos);
    // The message has to come before the next heading, or it would belong to another entry. If no
    // heading follows, find returns npos, the largest size_t, and the comparison still holds.
    EXPECT_LT(problem, html.find("<h3>", entry + 1));
    // the good file beside it is still drawn
    EXPECT_TRUE(fs::is_regular_file(work / "out" / "armature_ball_1.png"));
}

TEST_F(GalleryTest, AnAssetFolderWithoutContentIsAnError) {
    // The folder is made again but left empty, so the run meets a root that exists and holds
    // nothing, which ends in 2 and not in the 1 of a refused file.
    fs::remove_all(work / "assets");
    fs::create_directories(work / "assets");
    EXPECT_EQ(runGallery(), 2);
}

} // namespace
