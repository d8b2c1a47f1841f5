/*
 * Draws the layouts, armatures and pictures found under the asset root offscreen, saves them as
 * PNG files and lists them in an HTML page. run sets up the display and director, sorts the asset
 * files into three lists and passes them to the draw methods. Each of those builds scenes, has
 * shoot save the frame and adds an Entry with its picture names and the log lines caught
 * meanwhile. m_lines is the shared link: the log sink fills it, and the draw methods clear it so
 * that a message lands with the item that caused it. writeIndex comes last, because it reads the
 * finished entries.
 */
#include "Gallery.h"

#include "anim/Armature.h"
#include "anim/ArmatureDataManager.h"
#include "anim/Bone.h"
#include "backend/SdlDisplay.h"
#include "core/AutoreleasePool.h"
#include "core/Director.h"
#include "core/Layer.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "core/Sprite.h"
#include "platform/FileUtils.h"
#include "render/FontCache.h"
#include "render/LabelTTF.h"
#include "render/PngWriter.h"
#include "render/TextureCache.h"
#include "ui/LayoutAnimationManager.h"
#include "ui/LayoutData.h"
#include "ui/LayoutReader.h"
#include "ui/Widget.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace desktop {

namespace {

constexpr float kWidth = 720;
constexpr float kHeight = 1280;
constexpr float kFrameTime = 1.0f / 60.0f;
const char* const kBackground = "photo/bg_game&level&main.jpg";

// Armature pages: four points of a movement's time per row, eight rows a page.
constexpr int kColumns = 4;
constexpr int kRowsPerPage = 8;
// With eight rows and four columns on a 720 by 1280 page, a cell is 180 wide and 160 high.
constexpr float kRowHeight = kHeight / kRowsPerPage;
constexpr float kCellWidth = kWidth / kColumns;
// Fractions of a movement's duration, one per column, so the array's length follows kColumns.
const float kTimePoints[kColumns] = {0.0f, 0.33f, 0.66f, 1.0f};

// Replacing the slashes keeps every picture directly in the gallery folder, with no subfolders to
// create: "armature/star" with suffix "_1" becomes "armature_star_1.png".
std::string pictureNameFor(const std::string& assetPath, const std::string& suffix) {
    std::string name = assetPath;
    std::replace(name.begin(), name.end(), '/', '_');
    std::replace(name.begin(), name.end(), '&', '_');
    return name + suffix + ".png";
}

// Works character by character on the source text, so the ampersands it inserts are not escaped
// again. Quotes are covered as well because the index puts picture names inside attributes.
std::string htmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

engine::Scene* sceneWithBackground() {
    engine::Scene* scene = engine::Scene::create();
    engine::Sprite* background = engine::Sprite::create(kBackground);
    const engine::Size size = background->getContentSize();
    // Each axis is scaled on its own to fill the page, so the proportions may change: a 360 by 960
    // picture gets 2 across and 1.33 down. The check avoids dividing by zero when the picture has
    // no size.
    if (size.width > 0 && size.height > 0) {
        background->setScaleX(kWidth / size.width);
        background->setScaleY(kHeight / size.height);
    }
    background->setPosition(kWidth / 2, kHeight / 2);
    scene->addChild(background, -1);
    return scene;
}

engine::LabelTTF* caption(const std::string& text, float size) {
    engine::LabelTTF* label = engine::LabelTTF::create(text, "", size);
    label->setColor(engine::Color3B(255, 240, 200));
    return label;
}

/// The largest side of any bone's picture, to fit big effects into a cell.
float largestBoneSide(const engine::Armature& armature) {
    // Starting at 1 keeps the result usable as a divisor for an armature with no bones or only
    // empty ones.
    float side = 1;
    for (const engine::Bone* bone : armature.getBones()) {
        const engine::Size size = bone->getContentSize();
        side = std::max({side, size.width, size.height});
    }
    return side;
}

} // namespace

Gallery::Gallery(const HostOptions& options) : m_options(options) {}

// The order matters. The log sink captures this object, so it goes first and later messages cannot
// reach it. The director was given the display's renderer, so it is destroyed well before the
// display, and the pool is drained after the director to let go of objects still awaiting release.
// The readers and caches follow, and the display is released last.
Gallery::~Gallery() {
    engine::setLogSink(nullptr);
    engine::Director::destroyInstance();
    engine::AutoreleasePool::getInstance()->drain();
    engine::LayoutAnimationManager::destroyInstance();
    engine::LayoutReader::destroyInstance();
    engine::ArmatureDataManager::destroyInstance();
    engine::TextureCache::destroyInstance();
    engine::FontCache::destroyInstance();
    m_display.reset();
}

// Returns 0 when everything was drawn without a logged line, 1 when some entry has problems, and 2
// when the gallery could not be made: no display, no folder, no layout or armature file, or no
// index.
int Gallery::run() {
    m_display = engine::SdlDisplay::create(engine::SdlDisplay::Mode::Offscreen, "bubble gallery",
                                           static_cast<int>(kWidth), static_cast<int>(kHeight));
    if (!m_display) {
        return 2;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!m_options.assetRoot.empty()) {
        files->setAssetRoot(m_options.assetRoot);
    }
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(kWidth, kHeight);
    director->setDesignResolutionSize(kWidth, kHeight, engine::ResolutionPolicy::FixedWidth);
    director->setRenderer(&m_display->getRenderer());
    // Every line logged from here on is both printed and collected, and any collected line counts
    // as a problem of the item being drawn. A harmless message logged during drawing would
    // therefore also turn the exit code to 1.
    engine::setLogSink([this](const std::string& line) {
        std::fprintf(stderr, "%s\n", line.c_str());
        m_lines.push_back(line);
    });

    std::error_code error;
    std::filesystem::create_directories(m_options.galleryDir, error);
    if (error) {
        engine::log("gallery: cannot make the folder \"%s\": %s", m_options.galleryDir.c_str(),
                    error.message().c_str());
        return 2;
    }

    // Every JSON document of the assets that is a layout or an armature file.
    const std::filesystem::path root(files->getAssetRoot());
    std::vector<std::string> layouts, armatureFiles, pictures;
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        const std::string ext = it->path().extension().string();
        if (!it->is_regular_file()) {
            continue;
        }
        const std::string rel = std::filesystem::relative(it->path(), root).generic_string();
        // A match at position 0 makes rfind a prefix test, so only images under photo/ and dot/
        // get picture pages; those elsewhere are skipped by the extension check below.
        if ((ext == ".png" || ext == ".jpg") &&
            (rel.rfind("photo/", 0) == 0 || rel.rfind("dot/", 0) == 0)) {
            pictures.push_back(rel);
            continue;
        }
        if (ext != ".ExportJson" && ext != ".json") {
            continue;
        }
        rapidjson::Document document;
        document.Parse(files->getStringFromFile(rel).c_str());
        // Files that do not parse, or whose top level is not an object, are passed over without a
        // message, since they may be data of another kind.
        if (document.HasParseError() || !document.IsObject()) {
            continue;
        }
        // The type is told by content, because both kinds share their extensions. "armatures" is
        // tested first, so a document that also has "root" and "version" counts as an armature
        // file.
        if (document.HasMember("armatures")) {
            armatureFiles.push_back(rel);
        } else if (document.HasMember("root") && document.HasMember("version")) {
            layouts.push_back(rel);
        }
    }
    // Pictures alone do not count: a wrong asset root most likely shows up as no layouts and no
    // armatures.
    if (layouts.empty() && armatureFiles.empty()) {
        engine::log("gallery: no layout or armature file under \"%s\"", root.string().c_str());
        return 2;
    }
    // Directory iteration has no fixed order; sorting keeps the index and the picture pages the
    // same from run to run.
    std::sort(layouts.begin(), layouts.end());
    std::sort(armatureFiles.begin(), armatureFiles.end());
    for (const std::string& path : layouts) {
        drawLayout(path);
    }
    for (const std::string& path : armatureFiles) {
        drawArmatureFile(path, files->getStringFromFile(path));
    }
    std::sort(pictures.begin(), pictures.end());
    drawPictures(pictures);
    if (!writeIndex()) {
        return 2;
    }
    // Looks at the entries only, so it must follow all the draw calls.
    const bool clean = std::all_of(m_entries.begin(), m_entries.end(),
                                   [](const Entry& entry) { return entry.problems.empty(); });
    std::printf("gallery: %zu layouts, %zu armature files drawn into %s%s\n", layouts.size(),
                armatureFiles.size(), m_options.galleryDir.c_str(),
                clean ? "" : " (some logged problems: see index.html)");
    return clean ? 0 : 1;
}

// The director needs runWithScene for the first scene and replaceScene for later ones;
// m_sceneRunning remembers which applies.
void Gallery::show(engine::Scene* scene) {
    engine::Director* director = engine::Director::getInstance();
    if (m_sceneRunning) {
        director->replaceScene(scene);
    } else {
        director->runWithScene(scene);
        m_sceneRunning = true;
    }
    director->mainLoop(0); // switches the scene in and draws it
}

// With a scene, shows it first. With null, saves the frame that was drawn last, which is how
// drawLayout captures a moment in an animation. A failure is logged and returns false, so the
// caller leaves the name out of its entry.
bool Gallery::shoot(engine::Scene* scene, const std::string& name) {
    if (scene) {
        show(scene);
    }
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    if (!m_display->getRenderer().readPixels(width, height, pixels)) {
        engine::log("gallery: could not read the frame for %s", name.c_str());
        return false;
    }
    const std::string path = (std::filesystem::path(m_options.galleryDir) / name).string();
    if (!engine::PngWriter::writeFile(path, width, height, pixels)) {
        engine::log("gallery: could not write %s", path.c_str());
        return false;
    }
    return true;
}

void Gallery::drawLayout(const std::string& path) {
    m_lines.clear();
    Entry entry{"Layouts", path, {}, {}};
    engine::LayoutReader* reader = engine::LayoutReader::getInstance();
    std::shared_ptr<const engine::LayoutData> data = reader->layoutData(path);
    struct Shot {
        std::string animation; ///< "" for the tree at rest
        float seconds;
        std::string suffix;
    };
    // The first shot is the tree at rest. Each animation then adds two, one at half its duration
    // and one at its end, so a layout with two animations gives five pictures. When the layout
    // data is null only the rest shot is tried.
    std::vector<Shot> shots{{"", 0.0f, ""}};
    if (data) {
        for (const auto& animation : data->animations) {
            shots.push_back(
                {animation.name, animation.duration * 0.5f, "_" + animation.name + "_mid"});
            shots.push_back({animation.name, animation.duration, "_" + animation.name + "_end"});
        }
    }
    const std::string fileName = engine::LayoutReader::fileNameOf(path);
    engine::Director* director = engine::Director::getInstance();
    for (const Shot& shot : shots) {
        // Scene and tree are built anew for each shot, so an animation starts from the resting
        // tree and not from the pose the previous one left.
        engine::Scene* scene = sceneWithBackground();
        engine::Widget* tree = reader->widgetFromFile(path);
        // The same path would fail for the later shots too. The entry is still added below, with
        // whatever was logged.
        if (!tree) {
            break;
        }
        scene->addChild(tree);
        const std::string name =
            pictureNameFor("layout/" + engine::LayoutReader::fileNameOf(path), shot.suffix);
        if (!shot.animation.empty()) {
            // An animation advances only while its tree is on stage.
            show(scene);
            engine::LayoutAnimationManager::getInstance()->playAnimation(fileName, shot.animation,
                                                                         nullptr);
            // Steps whole frames until the wanted time is reached. The half frame of slack absorbs
            // rounding in the sum: 0.5 s takes 30 steps, as step 30 is under 0.508 and step 31 is
            // not. A duration of 0 takes no step, which leaves the frame drawn by show.
            for (float t = kFrameTime; t < shot.seconds + kFrameTime * 0.5f; t += kFrameTime) {
                director->mainLoop(kFrameTime);
            }
        }
        // An animated scene is already on stage, so null is passed to save the frame the loop drew
        // last.
        if (shoot(shot.animation.empty() ? scene : nullptr, name)) {
            entry.pictures.push_back(name);
        }
    }
    entry.problems = m_lines;
    m_entries.push_back(std::move(entry));
}

// Adds one entry per named armature, with up to eight movements a page. The text must be the
// file's own JSON with an "armatures" member, which run has checked before calling.
void Gallery::drawArmatureFile(const std::string& path, const std::string& text) {
    m_lines.clear();
    // Loading comes first because Armature::create below finds the armature by name only.
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(path);
    rapidjson::Document document;
    document.Parse(text.c_str());
    const rapidjson::Value& armatures = document["armatures"];
    // Turns movement durations, which count frames, into seconds; 30 is used when the file gives
    // no numeric rate.
    const float frameRate = document.HasMember("frameRate") && document["frameRate"].IsNumber()
                                ? document["frameRate"].GetFloat()
                                : 30.0f;
    if (!armatures.IsArray()) {
        m_entries.push_back({"Armatures", path, {}, {"gallery: \"armatures\" is not a list"}});
        return;
    }
    for (const rapidjson::Value& armature : armatures.GetArray()) {
        if (!armature.IsObject() || !armature.HasMember("name") || !armature["name"].IsString()) {
            continue;
        }
        const std::string armatureName = armature["name"].GetString();
        Entry entry{"Armatures", path + " : " + armatureName, {}, {}};
        // (movement name, duration in frames)
        std::vector<std::pair<std::string, int>> movements;
        if (armature.HasMember("movements") && armature["movements"].IsArray()) {
            for (const rapidjson::Value& movement : armature["movements"].GetArray()) {
                // A movement without a text name or an integer duration is left out of the page.
                // If that leaves none, the armature is drawn in its rest pose.
                if (movement.IsObject() && movement.HasMember("name") &&
                    movement["name"].IsString() && movement.HasMember("duration") &&
                    movement["duration"].IsInt()) {
                    movements.emplace_back(movement["name"].GetString(),
                                           movement["duration"].GetInt());
                }
            }
        }
        if (movements.empty()) {
            movements.emplace_back("", 1); // the rest pose
        }
        // Rounds up: 8 movements fill one page, 9 need two.
        const size_t pages = (movements.size() + kRowsPerPage - 1) / kRowsPerPage;
        for (size_t page = 0; page < pages; ++page) {
            engine::Scene* scene = engine::Scene::create();
            scene->addChild(engine::LayerColor::create(engine::Color4B(34, 26, 80, 255)), -2);
            for (int row = 0; row < kRowsPerPage; ++row) {
                // The third row of the second page is movement 1 * 8 + 2 = 10. The last page may
                // end early, which the check below handles.
                const size_t index = page * kRowsPerPage + row;
                if (index >= movements.size()) {
                    break;
                }
                const auto& [movement, duration] = movements[index];
                // Heights are measured from the bottom, so the rows go downwards from 1280: row 0
                // starts there, row 1 at 1120.
                const float top = kHeight - row * kRowHeight;
                engine::LabelTTF* title = caption(movement.empty() ? "(rest)" : movement, 18);
                title->setPosition(kWidth / 2, top - 12);
                scene->addChild(title, 2);
                // a faint line between rows
                engine::LayerColor* rule =
                    engine::LayerColor::create(engine::Color4B(255, 255, 255, 30), kWidth, 1);
                rule->setPosition(0, top - kRowHeight);
                scene->addChild(rule, -1);
                for (int column = 0; column < kColumns; ++column) {
                    // Each column has its own armature, so one picture can show the same movement
                    // at four different times.
                    engine::Armature* node = engine::Armature::create(armatureName);
                    // The 36 units are kept free for the title and the time label, leaving 124 for
                    // the figure. A largest side of 248 gives a scale of 0.5; smaller figures stay
                    // at 1 and are not enlarged.
                    const float scale = std::min(1.0f, (kRowHeight - 36) / largestBoneSide(*node));
                    node->setScale(scale);
                    node->setPosition(kCellWidth * (column + 0.5f), top - kRowHeight / 2 - 6);
                    if (!movement.empty()) {
                        engine::ArmatureAnimation* animation = node->getAnimation();
                        animation->play(movement);
                        // Just short of the end, so a looping movement shows its last pose.
                        const float frames =
                            std::min(kTimePoints[column] * duration, duration - 0.01f);
                        // The offset is in seconds. For 30 frames at a rate of 30 the second
                        // column moves 9.9 frames, or 0.33 s, and the last 29.99 frames.
                        animation->advance(frames / frameRate);
                        node->refreshPose();
                        animation->stop();
                    }
                    scene->addChild(node, 1);
                    char when[32];
                    // The label gives the nominal time, without the small cut before the end, so
                    // the last column of that movement reads "1.00 s".
                    std::snprintf(when, sizeof when, "%.2f s",
                                  kTimePoints[column] * duration / frameRate);
                    engine::LabelTTF* time = caption(when, 13);
                    time->setPosition(kCellWidth * (column + 0.5f), top - kRowHeight + 10);
                    scene->addChild(time, 2);
                }
            }
            const std::string name =
                pictureNameFor("armature/" + armatureName, "_" + std::to_string(page + 1));
            if (shoot(scene, name)) {
                entry.pictures.push_back(name);
            }
        }
        // The lines are cleared here as well as at the start, so each armature gets only its own
        // messages. The first one also carries those logged while the file was loaded.
        entry.problems = m_lines;
        m_lines.clear();
        m_entries.push_back(std::move(entry));
    }
}

// Lays the pictures out twelve to a page, three across and four down, in cells 240 wide and 320
// high. An empty list gives no page and no entry.
void Gallery::drawPictures(const std::vector<std::string>& paths) {
    constexpr int kPerRow = 3;
    constexpr int kPerPage = 12;
    constexpr float kCell = kWidth / kPerRow;
    constexpr float kCellHeight = kHeight / (kPerPage / kPerRow);
    for (size_t first = 0; first < paths.size(); first += kPerPage) {
        m_lines.clear();
        const size_t last = std::min(paths.size(), first + kPerPage);
        Entry entry{"Pictures", paths[first] + " ... " + paths[last - 1], {}, {}};
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(engine::Color4B(34, 26, 80, 255)), -2);
        for (size_t i = first; i < last; ++i) {
            // Slot 7 falls in column 1 and row 2, so its centre is at x = 360 and its cell starts
            // at height 640.
            const int slot = static_cast<int>(i - first);
            const float x = kCell * (slot % kPerRow + 0.5f);
            const float top = kHeight - kCellHeight * static_cast<float>(slot / kPerRow);
            engine::Sprite* picture = engine::Sprite::create(paths[i]);
            const engine::Size size = picture->getContentSize();
            // At least 1, so a picture without a size does not cause a division by zero.
            const float side = std::max({1.0f, size.width, size.height});
            // Fits the longer side to the cell's width less a margin, 224 units, which also fits
            // the height because the cell is taller than it is wide. A 448 by 100 picture is drawn
            // at half size, and small ones keep their own.
            picture->setScale(std::min(1.0f, (kCell - 16) / side));
            picture->setPosition(x, top - kCellHeight / 2 + 8);
            scene->addChild(picture);
            char label[160];
            // snprintf cuts a long path at 159 characters, which may lose the size at the end but
            // stays inside the buffer.
            std::snprintf(label, sizeof label, "%s  %.0fx%.0f", paths[i].c_str(), size.width,
                          size.height);
            engine::LabelTTF* name = caption(label, 12);
            name->setPosition(x, top - kCellHeight + 14);
            scene->addChild(name, 2);
        }
        // Pages count from 1: the page that starts at index 12 is pictures_2.png.
        const std::string name = "pictures_" + std::to_string(first / kPerPage + 1) + ".png";
        if (shoot(scene, name)) {
            entry.pictures.push_back(name);
        }
        entry.problems = m_lines;
        m_entries.push_back(std::move(entry));
    }
}

// Links each picture by its bare name, so the page must stay in the same folder as the pictures.
bool Gallery::writeIndex() const {
    const std::string path = (std::filesystem::path(m_options.galleryDir) / "index.html").string();
    std::ofstream out(path);
    out << "<!doctype html>\n<meta charset=\"utf-8\">\n<title>Content gallery</title>\n"
           "<style>body{background:#1b1640;color:#eee;font-family:sans-serif}"
           "img{width:270px;margin:4px;border:1px solid #555}"
           ".bad{color:#ff8080;font-family:monospace}h2{margin-top:1.5em}</style>\n"
           "<h1>Content gallery</h1>\n";
    std::string section;
    for (const Entry& entry : m_entries) {
        // A heading is written whenever the section differs from the entry before, so entries of
        // one section must stand together. The order of the draw calls in run sees to that.
        if (entry.section != section) {
            section = entry.section;
            out << "<h2>" << htmlEscaped(section) << "</h2>\n";
        }
        out << "<h3>" << htmlEscaped(entry.title) << "</h3>\n<div>";
        for (const std::string& picture : entry.pictures) {
            out << "<a href=\"" << htmlEscaped(picture) << "\"><img src=\"" << htmlEscaped(picture)
                << "\" title=\"" << htmlEscaped(picture) << "\"></a>";
        }
        out << "</div>\n";
        for (const std::string& problem : entry.problems) {
            out << "<div class=\"bad\">" << htmlEscaped(problem) << "</div>\n";
        }
    }
    out.close();
    // Stream errors persist, so this one check after closing covers a failed open, a failed write
    // and a failed final flush.
    if (!out) {
        engine::log("gallery: could not write %s", path.c_str());
        return false;
    }
    return true;
}

} // namespace desktop
