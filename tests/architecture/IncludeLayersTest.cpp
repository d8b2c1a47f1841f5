// The include structure drawn in docs/architecture.md, read from the sources:
// every engine file includes only engine headers of its own layer or of the
// layers below it, the engine demo includes nothing of the game, and the
// game's lower subsystems include nothing of the upper ones.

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
      "core/Clock", "core/StrictJsonReader"}},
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

TEST(IncludeLayersTest, TheGamesLowerSubsystemsIncludeNothingOfTheUpperOnes) {
    // {lower, upper}: the content readers sit under the player's progress, and
    // both under the shell that starts the game. (The board is not among them:
    // it is owned by the game scene of the shell and reaches the in-game layer
    // through it.)
    const std::vector<std::pair<std::string, std::string>> orders = {
        {"data", "progress"}, {"data", "shell"}, {"progress", "shell"}};
    int checked = 0;
    for (const auto& order : orders) {
        for (const fs::path& file : sourcesUnder(kSourceRoot / "Classes" / order.first)) {
            for (const std::string& header : quotedIncludes(file)) {
                ++checked;
                EXPECT_NE(gameSubsystemOf(header), order.second)
                    << file.filename() << " (" << order.first << ") includes " << header << " of "
                    << order.second;
            }
        }
    }
    EXPECT_GT(checked, 20) << "the game's sources were not found";
}

TEST(IncludeLayersTest, TheLevelEditorSitsOnTopOfTheGame) {
    // The editor uses the game's entry points; no subsystem of the game uses the editor.
    int checked = 0;
    for (const auto& folder : fs::directory_iterator(kSourceRoot / "Classes")) {
        if (!folder.is_directory() || folder.path().filename() == "editor") {
            continue;
        }
        for (const fs::path& file : sourcesUnder(folder.path())) {
            for (const std::string& header : quotedIncludes(file)) {
                ++checked;
                EXPECT_NE(gameSubsystemOf(header), "editor")
                    << file.filename() << " includes " << header << " of the editor";
            }
        }
    }
    EXPECT_GT(checked, 20) << "the game's sources were not found";
}

} // namespace
