/*
 * Runs the content check over the shipped assets, where it must find nothing, and over copies
 * broken in one place each, where it must name the damage. The fixture makes the copies in the
 * temporary directory and removes them at teardown. Each breakage row drives one parameterised
 * test: copy the assets, delete a file or swap a piece of its text, run the check on the copy,
 * then search the problem lines for the expected words. The shipped folder itself is only read.
 */
#include "ContentCheck.h"

#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kShippedAssets = std::string(BUBBLE_SOURCE_DIR) + "/assets";

// Puts each problem on its own indented line for a failure message; an empty list gives an empty
// string.
std::string joined(const std::vector<std::string>& lines) {
    std::ostringstream out;
    for (const std::string& line : lines) {
        out << "  " << line << "\n";
    }
    return out.str();
}

class ContentCheckTest : public testing_support::EngineTest {
protected:
    void TearDown() override {
        // The error_code overload reports a failed removal without throwing, so one stuck folder
        // stops neither the rest of the loop nor the base teardown.
        for (const fs::path& folder : m_copies) {
            std::error_code error;
            fs::remove_all(folder, error);
        }
        EngineTest::TearDown();
    }

    /// A copy of the shipped assets, removed after the test.
    fs::path copyOfAssets() {
        // mkdtemp overwrites the six X characters in place, so the pattern must be a writable
        // string, and it holds the real folder name afterwards.
        std::string pattern = (fs::temp_directory_path() / "bubble-content-copy-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            ADD_FAILURE() << "no scratch folder";
        }
        const fs::path folder = pattern;
        fs::copy(kShippedAssets, folder, fs::copy_options::recursive);
        m_copies.push_back(folder);
        return folder;
    }

    // Builds a new ContentCheck for each call, so problem lines from one folder cannot carry over
    // to another.
    static std::vector<std::string> check(const fs::path& root) {
        return contentcheck::ContentCheck(root.string()).run();
    }

private:
    std::vector<fs::path> m_copies;
};

TEST_F(ContentCheckTest, ShippedContentIsWhole) {
    const std::vector<std::string> problems = check(kShippedAssets);
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems in " << kShippedAssets << ":\n"
                                  << joined(problems);
}

/// One way of breaking the content, and the words the check must then say.
struct Breakage {
    const char* what;
    const char* file;    ///< asset path, relative to the copy
    const char* replace; ///< text to replace in it; null: the file is removed
    // Replacement text; null in the rows that remove the file, where it is not read.
    const char* with;
    const char* expected; ///< a problem line must hold this
};

class ContentCheckBreakageTest : public ContentCheckTest,
                                 public ::testing::WithParamInterface<Breakage> {};

TEST_P(ContentCheckBreakageTest, NamesWhatIsWrong) {
    const Breakage& b = GetParam();
    const fs::path root = copyOfAssets();
    const fs::path file = root / b.file;
    // Stops a row whose path has gone stale, before it can test an undamaged copy.
    ASSERT_TRUE(fs::exists(file)) << b.file;
    if (!b.replace) {
        fs::remove(file);
    } else {
        std::ifstream in(file, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Only the first match is changed: in Level_3.json one "red" key becomes "crimson" and any
        // later ones stay.
        const size_t at = text.find(b.replace);
        ASSERT_NE(at, std::string::npos) << b.replace << " not in " << b.file;
        text.replace(at, std::string(b.replace).size(), b.with);
        // The temporary stream closes at the end of this statement, so the whole text is on disk
        // before the check reads it.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }
    const std::vector<std::string> problems = check(root);
    bool named = false;
    for (const std::string& line : problems) {
        // One line holding the words is enough, since a single breakage may raise several
        // problems.
        named = named || line.find(b.expected) != std::string::npos;
    }
    EXPECT_TRUE(named) << b.what << ": no problem names " << b.expected << "; found:\n"
                       << joined(problems);
}

// The expected words need not be the file's name: removing Level_60.json must bring up
// "levelCount". The newline in "\ncat," ties the match to the start of a table row.
INSTANTIATE_TEST_SUITE_P(
    Content, ContentCheckBreakageTest,
    ::testing::Values(
        Breakage{"shape file removed", "jug/jar_gold.plist", nullptr, nullptr, "jar_gold"},
        Breakage{"pot picture removed", "jug/jar_purple.png", nullptr, nullptr,
                 "jug/jar_purple.png"},
        Breakage{"sound file removed", "voice/win.ogg", nullptr, nullptr, "voice/win.ogg"},
        Breakage{"sound entry renamed", "voice/voice.json", "\"name\": \"switch\"",
                 "\"name\": \"swap\"", "\"switch\""},
        Breakage{"aim dot removed", "dot/zb_lan.png", nullptr, nullptr, "dot/zb_lan.png"},
        Breakage{"removal movement renamed", "zb_effect/zb_hong/zb_hong.ExportJson",
                 "\"zb_hong_Remove\"", "\"zb_hong_Gone\"", "zb_hong_Remove"},
        Breakage{"armature file removed", "zb_effect/zb_tube/zb_tube.ExportJson", nullptr, nullptr,
                 "zb_tube"},
        Breakage{"widget renamed", "UI/Prop_UI.ExportJson", "\"btn_buy_3\"", "\"btn_buy_x\"",
                 "btn_buy_3"},
        Breakage{"last level removed", "Leveljson/Level_60.json", nullptr, nullptr, "levelCount"},
        Breakage{"price text not the price", "UI/ui_cfg.json", "\"goldstr\": \"30\"",
                 "\"goldstr\": \"thirty\"", "goldstr"},
        Breakage{"level names an unknown type", "Leveljson/Level_3.json", "\"key\": \"red\"",
                 "\"key\": \"crimson\"", "crimson"},
        Breakage{"tutorial page without its widget", "UI/ui_cfg.json",
                 "\"picname\": \"guid_pic_aim\"", "\"picname\": \"guid_pic_nowhere\"",
                 "guid_pic_nowhere"},
        Breakage{"type table row removed", "Doc_CSV/PopBub.csv", "\ncat,", "\nkitten,", "\"cat\""},
        Breakage{"bubble hanging from nothing", "Leveljson/Level_1.json",
                 "{\"key\": \"red\", \"x\": 0, \"y\": 0,", "{\"key\": \"red\", \"x\": 9, \"y\": 0,",
                 "hangs from nothing"}),
    [](const ::testing::TestParamInfo<Breakage>& info) {
        // Test names cannot hold spaces, so "shape file removed" becomes "shape_file_removed"; two
        // rows must not end up with the same name.
        std::string name = info.param.what;
        for (char& ch : name) {
            // The cast keeps a negative char out of isalnum, where it would be undefined
            // behaviour.
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        }
        return name;
    });

} // namespace
