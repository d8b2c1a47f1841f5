// The include structure drawn in docs/architecture.md, read from the sources:
// every engine file includes only engine headers of its own layer or of the
// layers below it, the engine demo includes nothing of the game, and every
// game subsystem includes only its own headers and those of the ones below.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSourceRoot = BUBBLE_SOURCE_DIR;

/// The engine's layers, bottom first. A file belongs to the layer of the
/// longest prefix that matches its path under engine/.
const std::vector<std::pair<std::string, std::vector<std::string>>> kEngineLayers = {
    {"base",
     {"core/Ref", "core/AutoreleasePool", "core/Geometry", "core/EaseCurves", "core/Log",
      "core/Clock", "core/StrictJsonReader", "core/LiveInstances"}},
    {"platform", {"platform/"}},
    {"events", {"events/"}},
    {"drawing", {"render/"}},
    {"scene graph", {"core/", "actions/"}},
    {"labels", {"render/LabelTTF", "render/LabelAtlas"}},
    {"anim", {"anim/"}},
    {"ui", {"ui/"}},
    {"backend", {"backend/"}},
    {"session", {"session/", "Engine.h"}},
};

int engineLayerOf(const std::string& path) {
    int layer = -1;
    size_t longest = 0;
    for (size_t i = 0; i < kEngineLayers.size(); ++i) {
        for (const std::string& prefix : kEngineLayers[i].second) {
            if (path.compare(0, prefix.size(), prefix) == 0 && prefix.size() > longest) {
                layer = static_cast<int>(i);
                longest = prefix.size();
            }
        }
    }
    return layer;
}

/// The quoted includes of a file.
std::vector<std::string> quotedIncludes(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    static const std::regex include(R"(#\s*include\s*"([^"]+)\")");
    std::vector<std::string> found;
    for (std::sregex_iterator it(source.begin(), source.end(), include), end; it != end; ++it) {
        found.push_back((*it)[1]);
    }
    return found;
}

std::vector<fs::path> sourcesUnder(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const fs::path extension = entry.path().extension();
        if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp")) {
            files.push_back(entry.path());
        }
    }
    return files;
}

/// The game subsystem of an include written with its folder ("board/Bubbles.h"),
/// or "" for anything that is not a game header.
std::string gameSubsystemOf(const std::string& header) {
    const size_t slash = header.find('/');
    if (slash == std::string::npos) {
        return "";
    }
    const std::string folder = header.substr(0, slash);
    return fs::exists(kSourceRoot / "Classes" / header) ? folder : "";
}

TEST(IncludeLayersTest, EngineFilesIncludeOnlyTheirLayerAndTheLayersBelow) {
    const fs::path engineRoot = kSourceRoot / "engine";
    int checked = 0;
    for (const fs::path& file : sourcesUnder(engineRoot)) {
        const std::string path = fs::relative(file, engineRoot).generic_string();
        const int layer = engineLayerOf(path);
        ASSERT_GE(layer, 0) << path << " is in no layer: add its folder to the table";
        for (const std::string& header : quotedIncludes(file)) {
            ++checked;
            if (!fs::exists(engineRoot / header)) {
                ADD_FAILURE() << path << " includes \"" << header
                              << "\", which is not an engine header (game or host code?)";
                continue;
            }
            const int included = engineLayerOf(header);
            EXPECT_LE(included, layer)
                << path << " (" << kEngineLayers[layer].first << ") includes " << header
                << " from the layer above, " << kEngineLayers[included].first;
        }
    }
    EXPECT_GT(checked, 100) << "the engine's sources were not found under " << engineRoot;
}

TEST(IncludeLayersTest, TheEngineDemoUsesNothingOfTheGame) {
    for (const char* name :
         {"DemoApplication.h", "DemoApplication.cpp", "DemoScene.h", "DemoScene.cpp"}) {
        const fs::path file = kSourceRoot / "desktop" / name;
        ASSERT_TRUE(fs::exists(file)) << file;
        for (const std::string& header : quotedIncludes(file)) {
            EXPECT_EQ(gameSubsystemOf(header), "") << name << " includes the game's " << header;
        }
    }
}

/// The game's subsystems, bottom first: each may include its own headers and those
/// of the subsystems below it, never one above (docs/architecture.md).
const std::vector<std::string> kGameOrder = {"data",  "progress", "board", "rules",
                                             "menus", "play",     "shell", "editor"};

int gameRankOf(const std::string& subsystem) {
    for (size_t i = 0; i < kGameOrder.size(); ++i) {
        if (kGameOrder[i] == subsystem) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

TEST(IncludeLayersTest, EveryGameSubsystemIncludesOnlyItselfAndTheSubsystemsBelow) {
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(kSourceRoot / "Classes")) {
        if (!entry.is_directory()) {
            continue;
        }
        const std::string subsystem = entry.path().filename().string();
        const int rank = gameRankOf(subsystem);
        ASSERT_GE(rank, 0) << "Classes/" << subsystem << " is in no layer: add it to the order";
        for (const fs::path& file : sourcesUnder(entry.path())) {
            for (const std::string& header : quotedIncludes(file)) {
                const std::string included = gameSubsystemOf(header);
                if (included.empty()) {
                    continue;
                }
                ++checked;
                EXPECT_LE(gameRankOf(included), rank)
                    << fs::relative(file, kSourceRoot).generic_string() << " (" << subsystem
                    << ") includes " << header << " of " << included << ", which sits above it";
            }
        }
    }
    EXPECT_GT(checked, 200) << "the game's sources were not found";
}

TEST(IncludeLayersTest, TheBuildLinksTheSubsystemsInTheSameOrder) {
    // Each subsystem's library sees only the folders of what it links, so the
    // build refuses an upward include too; its order must be this one.
    std::ifstream in(kSourceRoot / "Classes" / "CMakeLists.txt");
    std::stringstream text;
    text << in.rdbuf();
    std::smatch found;
    const std::string cmake = text.str();
    ASSERT_TRUE(
        std::regex_search(cmake, found, std::regex(R"(set\(BUBBLE_SUBSYSTEM_ORDER ([a-z ]+)\))")));
    std::istringstream words(found[1].str());
    std::vector<std::string> order;
    for (std::string word; words >> word;) {
        order.push_back(word);
    }
    EXPECT_EQ(order, kGameOrder);
}

TEST(IncludeLayersTest, EveryGameCreateHandsOutThroughAutoreleaseCreated) {
    // One way to hand out a created node: the engine's helper, which also deletes
    // an object whose set-up failed. A hand-written autorelease is a second way.
    const std::regex handWritten(R"(->\s*autorelease\s*\(\s*\))");
    int files = 0;
    for (const fs::path& file : sourcesUnder(kSourceRoot / "Classes")) {
        ++files;
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        EXPECT_FALSE(std::regex_search(source, handWritten))
            << fs::relative(file, kSourceRoot).generic_string()
            << " hands out an object with autorelease(); use engine::autoreleaseCreated";
    }
    EXPECT_GT(files, 100);
}

} // namespace
