// The committed content is what the generator makes: tools/assetgen/make runs
// into a scratch folder and every file it writes must equal the committed one
// (the pictures, armatures and layouts as well as the data).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(GeneratorTest, RemakesTheCommittedFiles) {
    const fs::path source(BUBBLE_SOURCE_DIR);
    std::string pattern = (fs::temp_directory_path() / "bubble-assetgen-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path scratch = pattern;
    // The generator checks its levels with this build's program.
    const std::string command =
        "BUBBLE_PROGRAM=" + (fs::path(BUBBLE_BINARY_DIR) / "desktop/bubble").string() +
        " /usr/bin/python3 " + (source / "tools/assetgen/make").string() + " --assets " +
        scratch.string() + " > " + (scratch.string() + ".log") + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command << "\n"
                                               << contents(scratch.string() + ".log");
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(scratch)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        const fs::path relative = fs::relative(entry.path(), scratch);
        const fs::path committed = source / "assets" / relative;
        ++files;
        ASSERT_TRUE(fs::exists(committed)) << relative << " is made but not committed";
        EXPECT_TRUE(contents(committed) == contents(entry.path()))
            << relative << " differs from what the generator makes now: run tools/assetgen/make";
    }
    EXPECT_GT(
        files,
        400); // tables, configuration, sounds, shapes, pots, levels, pictures, armatures, layouts
    fs::remove_all(scratch);
    fs::remove(scratch.string() + ".log");
}

} // namespace
