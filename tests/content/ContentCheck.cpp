/*
 * Checks a game's asset folder against what the code asks of it and returns the problems as lines
 * of text. ContentCheck::run sets the asset root, then runs its sections in a fixed order, because
 * the later ones use singletons the earlier ones filled and facts they left in g_facts: type
 * tables feed the levels, levels feed the armature and UI checks, and the UI check names the
 * tutorial pictures the layout check looks up. The sections load through the game's own readers,
 * wrapped so that logged lines also become problems, and test files through the shared Checker
 * helpers.
 */
#include "ContentCheck.h"

#include "LogCapture.h"

#include "board/BubMapLayer.h"
#include "board/BubbleLauncher.h"
#include "board/Bubbles.h"
#include "board/DotContainer.h"
#include "board/FixedBodies.h"
#include "board/GB2ShapeCache.h"
#include "board/GridHelpers.h"
#include "data/DataPaths.h"
#include "data/DownBubbleCSV.h"
#include "data/GuankaCSVData.h"
#include "data/HearControl.h"
#include "data/LevelCSVData.h"
#include "data/NewBCSVData.h"
#include "data/UiConfig.h"
#include "data/UpBubbleCSV.h"
#include "menus/BubbleGiftBox.h"
#include "menus/BubbleGuidence.h"
#include "menus/BubblePraise.h"
#include "menus/BubbleStart.h"
#include "menus/BubbleStopGame.h"
#include "menus/BubbleVictory.h"
#include "menus/EnterLayer.h"
#include "menus/MenuBackground.h"
#include "menus/PapawGoldsLayer.h"
#include "menus/PapawRebirth.h"
#include "menus/PropertyLayer.h"
#include "menus/TollgateSprite.h"
#include "menus/ViewAndWall.h"
#include "play/ComboPraise.h"
#include "play/PlayCues.h"
#include "play/PlayDisplay.h"
#include "progress/UserData.h"
#include "rules/BasePot.h"
#include "rules/BulbDown.h"
#include "rules/EndOfPlay.h"
#include "rules/RemoveLogic.h"
#include "shell/AnimationFileList.h"

#include "anim/ArmatureDataManager.h"
#include "platform/AudioEngine.h"
#include "platform/FileUtils.h"
#include "platform/RecordingAudioEngine.h"
#include "platform/SettingsStore.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"
#include "ui/LayoutData.h"
#include "ui/LayoutReader.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <utility>

namespace contentcheck {

namespace {

constexpr float kPotScale = 1.1f; // every pot and rim picture is drawn at this scale
// Pixels per Box2D metre. The shape check needs every shape file to carry this same ratio, because
// it turns polygon vertices back into picture pixels with it.
constexpr float kPtmRatio = 32.0f;

// Each kind gives two shape bodies and two pictures: "gold" stands for "jar_gold" and
// "jar_gold_collide", drawn from "jug/jar_gold.png" and "jug/jar_gold_collide.png".
const char* const kPotKinds[] = {"purple", "gold", "green"};

// Wraps a name for a problem line, so that an empty name still shows, as a pair of quotes.
std::string inQuotes(const std::string& text) {
    return "\"" + text + "\"";
}

/// printf-style text for a name pattern with integer placeholders.
std::string format(const std::string& pattern, int a, int b = 0) {
    // Longer results are cut to 255 characters by snprintf. A pattern with fewer than two
    // placeholders is fine, since printf ignores surplus arguments. Patterns from the data tables
    // must hold only %d, which placeholderCount tests.
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern.c_str(), a, b);
    return buffer;
}

// Counts the %d placeholders of a pattern, or gives -1 when a percent sign is followed by anything
// else or ends the text. "a%d_%d" gives 2, "plain" gives 0, and both "%02d" and "%%" give -1, so
// such a pattern can match no wanted count.
int placeholderCount(const std::string& pattern) {
    int count = 0;
    for (size_t at = pattern.find('%'); at != std::string::npos; at = pattern.find('%', at + 1)) {
        if (at + 1 < pattern.size() && pattern[at + 1] == 'd') {
            ++count;
        } else {
            return -1; // anything but %d would be formatted wrongly by the game
        }
    }
    return count;
}

// Depth-first search that tests a widget before its children, so of two widgets with the same name
// the one met first wins. The result points into the given tree and is valid only as long as the
// layout data that owns it.
const engine::WidgetDescription* findWidget(const engine::WidgetDescription& root,
                                            const std::string& name) {
    if (root.name == name) {
        return &root;
    }
    for (const engine::WidgetDescription& child : root.children) {
        if (const engine::WidgetDescription* found = findWidget(child, name)) {
            return found;
        }
    }
    return nullptr;
}

/// A movement the code plays; mustEnd when the code waits for its movement event.
struct MovementRule {
    // The full movement name as stored in the armature file. It is a std::string, so a rule built
    // from a temporary name keeps its own copy.
    std::string name;
    bool mustEnd;
    const char* frameEvent; ///< a frame event it must hold, or null
};

/// An armature the code makes by a name of its own, with the movements it plays.
struct FixedArmature {
    // Looked up by name among all registered armature files, so fixedArmatureFiles and the typed
    // files must be registered before these entries are checked.
    std::string armature;
    std::vector<MovementRule> movements;
};

/// The armature files the game registers by a name of its own.
std::vector<std::string> fixedArmatureFiles() {
    // Starts from the shared effect list and adds the files that individual screens register
    // themselves. The search before each addition keeps a file named in both places from being
    // registered, and reported, twice.
    std::vector<std::string> files = AnimationFileList::fixedEffectFiles();
    for (const char* file : {BubbleVictory::kStarArmatureFile, BubbleGiftBox::kChestFile,
                             BubbleGuidence::kFingerArmatureFile, PapawGoldsLayer::kArmatureFile,
                             PlayDisplay::kGoalStarFile}) {
        if (std::find(files.begin(), files.end(), file) == files.end()) {
            files.push_back(file);
        }
    }
    return files;
}

/// The armatures the code makes by a name of its own, from the code's constants.
std::vector<FixedArmature> fixedArmatures() {
    std::vector<FixedArmature> armatures;
    // The three looks share add, static, hit and remove movements. All but the static one must
    // end, since a looping movement never sends the completion the code waits for.
    for (int level = 0; level < 3; ++level) {
        const std::string look = BulbDown::kLooks[level];
        FixedArmature ball{
            look,
            {{Bubbles::movementName(look, Bubbles::kAddMovement), true, nullptr},
             {Bubbles::movementName(look, Bubbles::kStaticMovement), false, nullptr},
             {Bubbles::movementName(look, BulbDown::kHitMovement), true, nullptr},
             {Bubbles::movementName(look, Bubbles::kRemoveMovement), true, nullptr}}};
        // Only the third look plays one more movement, so demanding it of the other two would
        // report a problem that is none.
        if (level == 2) {
            ball.movements.push_back(
                {Bubbles::movementName(look, BulbDown::kRedAtOnceMovement), true, nullptr});
        }
        armatures.push_back(ball);
    }
    // The three special shots are held to the same four movements; only the remove movement has to
    // end.
    for (const char* shot :
         {Bubbles::kFireBallArmature, Bubbles::kBombArmature, Bubbles::kRainbowArmature}) {
        armatures.push_back(
            {shot,
             {{Bubbles::movementName(shot, Bubbles::kRoundMovement), false, nullptr},
              {Bubbles::movementName(shot, Bubbles::kStaticMovement), false, nullptr},
              {Bubbles::movementName(shot, Bubbles::kMovingMovement), false, nullptr},
              {Bubbles::movementName(shot, Bubbles::kRemoveMovement), true, nullptr}}});
    }
    armatures.push_back({BasePot::kTubeArmature, {{BasePot::kTubeMovement, false, nullptr}}});
    armatures.push_back(
        {EndOfPlay::kLightningArmature, {{EndOfPlay::kLightningMovement, true, nullptr}}});
    armatures.push_back({EndOfPlay::kGlowArmature, {{EndOfPlay::kGlowMovement, false, nullptr}}});
    // Here the movement bears the armature's own name, which is why one constant fills both
    // places.
    armatures.push_back(
        {RemoveLogic::kLightBallArmature, {{RemoveLogic::kLightBallArmature, true, nullptr}}});
    armatures.push_back(
        {PapawGoldsLayer::kArmature, {{PapawGoldsLayer::kMovement, false, nullptr}}});
    // The add movement must hold the fly event although it need not end: the rule's third value
    // names the frame event to look for, and a missing one is reported by Checker::movement.
    armatures.push_back({PlayDisplay::kGoalStarArmature,
                         {{PlayDisplay::kGoalStarAdd, false, PlayDisplay::kGoalStarFlyEvent},
                          {PlayDisplay::kGoalStarFly, false, nullptr},
                          {PlayDisplay::kGoalStarGet, false, nullptr}}});
    armatures.push_back(
        {BubbleVictory::kStarArmature, {{BubbleVictory::kStarMovement, false, nullptr}}});
    // Only the burst has to end; the static and sparkle movements may loop.
    armatures.push_back({BubbleGiftBox::kChestArmature,
                         {{BubbleGiftBox::kChestStatic, false, nullptr},
                          {BubbleGiftBox::kChestBurst, true, nullptr},
                          {BubbleGiftBox::kChestSparkle, false, nullptr}}});
    armatures.push_back(
        {BubbleGuidence::kFingerArmature, {{BubbleGuidence::kFingerMovement, false, nullptr}}});
    return armatures;
}

/// A layout the game loads, with the widgets and animations its code asks for
/// by name (the code's own tables).
struct LayoutUse {
    // Path of the layout file. checkLayouts also uses it as the key under which the loaded data is
    // kept, so the widget and animation lookups must use the same text.
    const char* layout;
    std::vector<engine::WidgetName> widgets;
    std::vector<const char*> animations;
};

// Copies a constant array into a vector. Taking the array by reference lets the compiler deduce
// its length, so a widget added to a screen's table is checked here without any count to update.
template <typename T, size_t N> std::vector<T> all(const T (&table)[N]) {
    return std::vector<T>(table, table + N);
}

// The table of layouts is built once, on the first call, and returned by reference. A new screen
// with a layout needs an entry here, or its widgets and animations go unchecked.
const std::vector<LayoutUse>& layoutUses() {
    static const std::vector<LayoutUse> uses = {
        {PlayDisplay::kLayoutPath, all(PlayDisplay::kWidgets), {}},
        {BubbleStart::kLayoutPath, all(BubbleStart::kWidgets), {}},
        {EnterLayer::kLayoutPath, all(EnterLayer::kWidgets), {}},
        {PropertyLayer::kLayoutPath, all(PropertyLayer::kWidgets), all(PropertyLayer::kAnimations)},
        {BubbleStopGame::kLayoutPath, all(BubbleStopGame::kWidgets),
         all(BubbleStopGame::kAnimations)},
        {BubbleVictory::kWinLayoutPath, all(BubbleVictory::kWinWidgets),
         all(BubbleVictory::kWinAnimations)},
        {BubbleVictory::kLoseLayoutPath, all(BubbleVictory::kLoseWidgets),
         all(BubbleVictory::kLoseAnimations)},
        {PapawRebirth::kLayoutPath, all(PapawRebirth::kWidgets), {}},
        {BubbleGiftBox::kLayoutPath, all(BubbleGiftBox::kWidgets), {}},
        {BubblePraise::kLayoutPath, all(BubblePraise::kWidgets), {}},
        {ViewAndWall::kLayoutPath, all(ViewAndWall::kWidgets), all(ViewAndWall::kAnimations)},
        {BubbleGuidence::kLayoutPath, all(BubbleGuidence::kWidgets),
         all(BubbleGuidence::kAnimations)},
    };
    return uses;
}

// Compares what the code expects with what the layout holds. Any accepts whatever is there and
// AnyLabel accepts both label types; the other kinds need the one matching type. A kind without a
// case falls out of the switch and counts as a mismatch.
bool kindMatches(engine::WidgetKind kind, engine::WidgetType type) {
    using T = engine::WidgetType;
    switch (kind) {
    case engine::WidgetKind::Any:
        return true;
    case engine::WidgetKind::AnyLabel:
        return type == T::AtlasLabel || type == T::TextLabel;
    case engine::WidgetKind::Panel:
        return type == T::Panel;
    case engine::WidgetKind::Button:
        return type == T::Button;
    case engine::WidgetKind::ImageView:
        return type == T::ImageView;
    case engine::WidgetKind::CheckBox:
        return type == T::CheckBox;
    case engine::WidgetKind::Slider:
        return type == T::Slider;
    case engine::WidgetKind::LoadingBar:
        return type == T::LoadingBar;
    case engine::WidgetKind::AtlasLabel:
        return type == T::AtlasLabel;
    case engine::WidgetKind::TextLabel:
        return type == T::TextLabel;
    }
    return false;
}

// Wording for the end of a problem line such as "widget X is not a button", which is why the texts
// carry their article. A new WidgetKind needs a case both here and in kindMatches.
const char* kindName(engine::WidgetKind kind) {
    switch (kind) {
    case engine::WidgetKind::Any:
        return "any widget";
    case engine::WidgetKind::AnyLabel:
        return "a label";
    case engine::WidgetKind::Panel:
        return "a panel";
    case engine::WidgetKind::Button:
        return "a button";
    case engine::WidgetKind::ImageView:
        return "an image";
    case engine::WidgetKind::CheckBox:
        return "a check box";
    case engine::WidgetKind::Slider:
        return "a slider";
    case engine::WidgetKind::LoadingBar:
        return "a loading bar";
    case engine::WidgetKind::AtlasLabel:
        return "an atlas label";
    case engine::WidgetKind::TextLabel:
        return "a text label";
    }
    return "?";
}

// Tests for a marker at a byte offset. The size test comes first, so a short file gives false
// instead of a read past its end: "WAVE" at offset 8 needs at least 12 bytes.
bool startsWith(const std::vector<uint8_t>& bytes, const std::string& magic, size_t at = 0) {
    return bytes.size() >= at + magic.size() &&
           std::equal(magic.begin(), magic.end(), bytes.begin() + static_cast<long>(at));
}

/// What the audio file's first bytes say it is: "wav", "ogg", "mp3" or "".
std::string audioKind(const std::vector<uint8_t>& bytes) {
    // A RIFF container can hold other things than sound, so the "WAVE" tag at byte 8 is needed as
    // well.
    if (startsWith(bytes, "RIFF") && startsWith(bytes, "WAVE", 8)) {
        return "wav";
    }
    if (startsWith(bytes, "OggS")) {
        return "ogg";
    }
    // An MP3 begins with an ID3 tag or directly with a frame, whose first eleven bits are all set.
    // Bytes FF FB pass, because FB & E0 is E0; FF 1B does not, because 1B & E0 is 00.
    if (startsWith(bytes, "ID3") ||
        (bytes.size() > 2 && bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0)) {
        return "mp3";
    }
    return "";
}

// Text after the last dot, without the dot: "a.b.ogg" gives "ogg". A path with no dot gives an
// empty text, and case is kept, so "OGG" does not equal the "ogg" that audioKind returns.
std::string extensionOf(const std::string& path) {
    const size_t dot = path.rfind('.');
    return dot == std::string::npos ? "" : path.substr(dot + 1);
}

} // namespace

// Destroys the singletons that hold loaded game data, so that the next access builds them afresh.
// run calls it before and after its sections: before, so no table from another asset root is
// checked by mistake, and after, so the checked content does not stay behind. Pointers taken from
// these singletons must not be used after this call. The audio engine and settings store are not
// among them; checkSounds drops those itself.
void resetGameContent() {
    NewBCSVData::destroyInstance();
    UpBubbleCSV::destroyInstance();
    DownBubbleCSV::destroyInstance();
    GuankaCSVData::destroyInstance();
    LevelCSVData::destroyInstance();
    UiConfig::destroyInstance();
    HearControl::destroyInstance();
    UserData::destroyInstance();
    GB2ShapeCache::destroyInstance();
    engine::ArmatureDataManager::destroyInstance();
    engine::LayoutReader::destroyInstance();
    engine::TextureCache::destroyInstance();
}

/// Everything one run learns in one section and checks in another.
struct ContentFacts {
    std::set<std::string> shooterKeys; ///< every "ObjChance" key of every level
    std::set<int> gemColours;          ///< every "C" of a gem cell, and every shot's colour
    std::set<std::pair<int, std::string>> goals; ///< (goal kind, goal key) of every level
    std::set<std::string> guidePictures;         ///< "picname" of every tutorial page
    // Number of level files counted from 1 without a gap. The point table, the UI configuration
    // and the tutorials are all measured against it.
    int levelCount = 0;
};

namespace {
// Points at a local variable of ContentCheck::run, so it is set only while the sections run. A
// section called on its own would find it null.
ContentFacts* g_facts = nullptr; // the facts of the run in progress
}

// Only stores the root. Nothing is read until run, so a missing folder shows up as problems there
// and not here.
ContentCheck::ContentCheck(std::string assetRoot) : m_root(std::move(assetRoot)) {}

// Problems are gathered rather than thrown, so one run reports everything it finds, in the order
// of the sections.
void ContentCheck::problem(const std::string& text) {
    m_problems.push_back(text);
}

namespace {

/// Runs a reader and files every line it logs as a problem of `what`.
void quietly(const std::function<void(const std::string&)>& fileProblem, const std::string& what,
             const std::function<void()>& read) {
    // The capture must exist before the reader runs, or the lines it logs would be missed. Each
    // logged line becomes its own problem, so a reader that logs three complaints about one file
    // adds three entries.
    testing_support::LogCapture log;
    read();
    for (const std::string& line : log.lines) {
        fileProblem(what + ": the reader logged " + inQuotes(line));
    }
}

} // namespace

// Runs all sections and returns a copy of the problems; an empty list means that no check failed.
// A second run starts from an empty list and freshly loaded data.
std::vector<std::string> ContentCheck::run() {
    resetGameContent();
    m_problems.clear();
    engine::FileUtils::getInstance()->setAssetRoot(m_root);
    // The facts live on this stack frame, so g_facts has to be cleared before the function
    // returns.
    ContentFacts facts;
    g_facts = &facts;
    // The order matters. checkTypeTables loads the tables that checkLevels looks keys up in;
    // checkLevels collects the colours, shooter keys, goals and level count for the next sections;
    // checkArmatures registers the files whose armatures checkUiConfig looks up; and checkUiConfig
    // collects the tutorial pictures that checkLayouts searches for. Moving a section ahead of its
    // source would make it test too little or report false problems.
    checkTypeTables();
    checkLevels();
    checkPointTable();
    checkArmatures();
    checkUiConfig();
    checkSounds();
    checkShapes();
    checkLayouts();
    checkFixedPictures();
    checkAtlases();
    g_facts = nullptr;
    resetGameContent();
    engine::FileUtils::getInstance()->setAssetRoot("");
    return m_problems;
}

// --- helpers shared by the sections -------------------------------------------

namespace {

// The file, picture, armature and reader tests that the sections share. It holds no results of its
// own; each finding goes out through fileProblem, so the object can be made anew in every section.
struct Checker {
    std::function<void(const std::string&)> fileProblem;

    // Reads through the game's own loader and files whatever it logs. A caller that needs the
    // loaded object assigns it inside the callback, because the callback's result is not passed
    // on.
    void read(const std::string& what, const std::function<void()>& reader) const {
        quietly(fileProblem, what, reader);
    }

    // Returns the cached texture, or null after filing a problem. Existence is tested first, so a
    // missing file is reported once as missing instead of also as unreadable. The `why` text tells
    // the reader of the report who needs the picture.
    engine::Texture2D* picture(const std::string& path, const std::string& why) const {
        if (!engine::FileUtils::getInstance()->isFileExist(path)) {
            fileProblem(inQuotes(path) + " is missing (" + why + ")");
            return nullptr;
        }
        engine::Texture2D* texture = nullptr;
        read(inQuotes(path),
             [&] { texture = engine::TextureCache::getInstance()->addImage(path); });
        if (!texture) {
            fileProblem(inQuotes(path) + " does not load as a picture (" + why + ")");
        }
        return texture;
    }

    /// An atlas strip: cells of glyphW x glyphH side by side, at least `glyphs` of them.
    void strip(const std::string& path, int glyphW, int glyphH, int glyphs,
               const std::string& why) const {
        engine::Texture2D* texture = picture(path, why);
        // The missing or unreadable picture has been reported already, so its size is not judged
        // on top.
        if (!texture) {
            return;
        }
        const int w = texture->getPixelsWide();
        const int h = texture->getPixelsHigh();
        // The tests for zero and negative sizes stand before the remainder, which would otherwise
        // divide by zero. The height must match exactly and the width must be a whole number of
        // cells: 520 x 69 is a row of ten 52 x 69 glyphs, while 530 x 69 is refused.
        if (glyphW <= 0 || glyphH <= 0 || h != glyphH || w % glyphW != 0) {
            fileProblem(inQuotes(path) + " is " + std::to_string(w) + " x " + std::to_string(h) +
                        ", not a row of " + std::to_string(glyphW) + " x " +
                        std::to_string(glyphH) + " glyphs (" + why + ")");
        } else if (w / glyphW < glyphs) {
            fileProblem(inQuotes(path) + " holds " + std::to_string(w / glyphW) + " glyphs, " +
                        why + " needs " + std::to_string(glyphs));
        }
    }

    // For files that are only tested for existence here, such as fonts. An empty path is a problem
    // of its own kind: it means the data names no file, and it is reported with empty quotes.
    void file(const std::string& path, const std::string& why) const {
        if (path.empty() || !engine::FileUtils::getInstance()->isFileExist(path)) {
            fileProblem(inQuotes(path) + " is missing (" + why + ")");
        }
    }

    // Adds an armature file to the manager, which makes its armatures available to the lookups of
    // this and later sections. The result tells whether that worked; both ways of failing have
    // been reported by then.
    bool registerArmatures(const std::string& path, const std::string& why) const {
        if (!engine::FileUtils::getInstance()->isFileExist(path)) {
            fileProblem(inQuotes(path) + " is missing (" + why + ")");
            return false;
        }
        bool registered = false;
        read(inQuotes(path), [&] {
            registered = engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(path);
        });
        if (!registered) {
            fileProblem(inQuotes(path) + " does not register as an armature file (" + why + ")");
        }
        return registered;
    }

    // Gives the armature's data, or null after reporting it as unknown. Callers skip their
    // movement checks on null, so a missing armature gives one problem and not one for each of its
    // movements.
    std::shared_ptr<const engine::ArmatureData> armature(const std::string& name,
                                                         const std::string& why) const {
        auto data = engine::ArmatureDataManager::getInstance()->getArmatureData(name);
        if (!data) {
            fileProblem("no armature " + inQuotes(name) + " in the registered files (" + why + ")");
        }
        return data;
    }

    /// The movement exists; ends when the game waits for its end; holds its frame
    /// event; holds exactly `eventCount` frame events when that is not negative.
    void movement(const engine::ArmatureData& data, const MovementRule& rule,
                  const std::string& why, int eventCount = -1) const {
        const engine::MovementData* m = data.findMovement(rule.name);
        const std::string where =
            "armature " + inQuotes(data.name) + " movement " + inQuotes(rule.name);
        // Without the movement there is no loop flag and no event list to test, so the other
        // checks are skipped.
        if (!m) {
            fileProblem(where + " is missing (" + why + ")");
            return;
        }
        // A looping movement never completes. Code that waits for the completion before it goes on
        // would wait for ever.
        if (rule.mustEnd && m->loop) {
            fileProblem(where + " loops, but the game waits for its end (" + why + ")");
        }
        if (rule.frameEvent && std::none_of(m->events.begin(), m->events.end(),
                                            [&](const engine::MovementData::FrameEvent& e) {
                                                return e.name == rule.frameEvent;
                                            })) {
            fileProblem(where + " has no frame event " + inQuotes(rule.frameEvent) + " (" + why +
                        ")");
        }
        // The default of -1 leaves the number of events unchecked. An exact count matters where an
        // event sets something off: with two events it would start twice, with none not at all.
        if (eventCount >= 0 && static_cast<int>(m->events.size()) != eventCount) {
            fileProblem(where + " has " + std::to_string(m->events.size()) +
                        " frame events, wants " + std::to_string(eventCount) + " (" + why + ")");
        }
    }
};

Checker checkerFor(ContentCheck* check, std::vector<std::string>* problems) {
    (void)check;
    // The callback keeps a pointer to the problem list, so the Checker must not outlive the
    // ContentCheck that owns the list. The sections use it only as a local variable.
    return Checker{[problems](const std::string& text) { problems->push_back(text); }};
}

} // namespace

// --- type tables --------------------------------------------------------------

void ContentCheck::checkTypeTables() {
    Checker c = checkerFor(this, &m_problems);
    // These three loads fill the singletons that the level, armature and UI sections read later,
    // so they are needed even for a run that cares only about levels.
    c.read(inQuotes(content::kBubbleTablePath),
           [] { NewBCSVData::SharedBubbleDate()->initData(); });
    c.read(inQuotes(content::kDownTablePath), [] { DownBubbleCSV::SharedDownDate()->initData(); });
    c.read(inQuotes(content::kUpTablePath), [] { UpBubbleCSV::SharedUpDate()->initData(); });
    const auto& bubbles = NewBCSVData::SharedBubbleDate()->GetBubbleDate();
    if (bubbles.empty()) {
        problem(inQuotes(content::kBubbleTablePath) + " holds no bubble types");
    }
    std::set<std::string> keys;
    for (const BUBBLE_DATA& t : bubbles) {
        const std::string where = inQuotes(content::kBubbleTablePath) + " type " + inQuotes(t.key);
        // insert reports whether the key was new. A repeated key is a problem because the row
        // behind it can never be reached by a lookup.
        if (!keys.insert(t.key).second) {
            problem(where + " appears twice; only the first row is ever found");
        }
        // Display kind 1 builds one armature name per colour, so the pattern needs exactly one
        // number; kind 0 uses the name as it stands. Since placeholderCount gives -1 for other
        // percent forms, those fail both tests.
        if (t.displayKind == "1" && placeholderCount(t.animName) != 1) {
            problem(where + ": display kind 1 wants one %d in animName " + inQuotes(t.animName));
        }
        if (t.displayKind == "0" && placeholderCount(t.animName) != 0) {
            problem(where + ": animName " + inQuotes(t.animName) + " holds a placeholder");
        }
        // With numbered files the name takes two numbers, both filled with the file's index in
        // checkArmatures; with a count below 1 the name is used unchanged. A count of 3 thus wants
        // two placeholders, and a count of 0 wants none.
        const int wanted = t.animFileCount >= 1 ? 2 : 0;
        if (placeholderCount(t.animFile) != wanted) {
            problem(where + ": animFile " + inQuotes(t.animFile) + " wants " +
                    std::to_string(wanted) + " %d placeholders with animFileCount " +
                    std::to_string(t.animFileCount));
        }
        if (t.category < 0 || t.category > 6) {
            problem(where + ": category " + std::to_string(t.category) +
                    " is not one the rules know");
        }
        if (t.category == 0 && t.displayKind == "0") {
            // atoi gives 0 for an empty text or one that does not start with a number, so such
            // entries fall under the same test as a plain 0.
            const int colour = std::atoi(t.colorNumber.c_str());
            if (colour < 1) {
                problem(where + ": an ordinary colour wants a colour number from 1");
            }
        }
    }
    if (DownBubbleCSV::SharedDownDate()->GetDownDate().empty()) {
        problem(inQuotes(content::kDownTablePath) + " holds no tile types");
    }
    if (UpBubbleCSV::SharedUpDate()->GetUpDate().empty()) {
        problem(inQuotes(content::kUpTablePath) + " holds no cover types");
    }
}

// --- levels and the point table -----------------------------------------------

void ContentCheck::checkLevels() {
    Checker c = checkerFor(this, &m_problems);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    int count = 0;
    // Counts upwards until the first gap: with files 1, 2, 3 and 5 the count is 3, and level 5 is
    // left for the search below.
    while (files->isFileExist(format(content::kLevelFileFormat, count + 1))) {
        ++count;
    }
    // Looks for files stranded behind the gap. With a count of 3, number 4 is known to be missing,
    // so the search covers 5 to 53. Only the first stray file is reported, since filling the gap
    // changes the verdict on the others.
    for (int n = count + 2; n <= count + 50; ++n) {
        if (files->isFileExist(format(content::kLevelFileFormat, n))) {
            problem(inQuotes(format(content::kLevelFileFormat, n)) + " lies after the missing " +
                    inQuotes(format(content::kLevelFileFormat, count + 1)) +
                    "; the game never counts it");
            break;
        }
    }
    if (count == 0) {
        problem(inQuotes(format(content::kLevelFileFormat, 1)) +
                " is missing: no level can be played");
    }
    g_facts->levelCount = count;

    // emplace keeps the first row of a repeated key. The map also has to stay unchanged during the
    // loop below, which stores pointers to its values.
    std::map<std::string, BUBBLE_DATA> bubbles;
    for (const BUBBLE_DATA& t : NewBCSVData::SharedBubbleDate()->GetBubbleDate()) {
        bubbles.emplace(t.key, t);
    }
    std::set<std::string> tiles, covers;
    for (const Down_Ddata& t : DownBubbleCSV::SharedDownDate()->GetDownDate()) {
        tiles.insert(t.key);
    }
    for (const Up_Ddata& t : UpBubbleCSV::SharedUpDate()->GetUpDate()) {
        covers.insert(t.key);
    }

    LevelCSVData* level = LevelCSVData::getInstance();
    for (int n = 1; n <= count; ++n) {
        const std::string path = format(content::kLevelFileFormat, n);
        const std::string where = inQuotes(path);
        LevelCSVData::destroyInstance(); // a file that fails to load must not show the level before
        // The old pointer is dead once the instance is destroyed, so it must be fetched again
        // before the level is read.
        level = LevelCSVData::getInstance();
        c.read(where, [&] { level->InitLveleData(n); });
        if (level->bubbleCells.empty()) {
            problem(where + " has no bubbles");
        }
        // Occupied cells by row and column. A cell whose key is unknown is skipped before it gets
        // here, so the hanging and tile checks treat it as empty.
        std::map<std::pair<int, int>, const BUBBLE_DATA*> field;
        int gems = 0;
        for (const LEVELDATA& cell : level->bubbleCells) {
            const std::string at =
                where + " cell " + std::to_string(cell.x) + "," + std::to_string(cell.y);
            auto type = bubbles.find(cell.key);
            if (type == bubbles.end()) {
                problem(at + ": key " + inQuotes(cell.key) + " is not in " +
                        inQuotes(content::kBubbleTablePath));
                continue;
            }
            // On a repeated cell the first bubble stays in the map and the second is only
            // reported.
            if (!field.emplace(std::make_pair(cell.x, cell.y), &type->second).second) {
                problem(at + " is given twice");
            }
            // "N" stands for a cell without a cover, so it is not looked up in the cover table.
            if (cell.F != "N" && !covers.count(cell.F)) {
                problem(at + ": cover " + inQuotes(cell.F) + " is not in " +
                        inQuotes(content::kUpTablePath));
            }
            // Types of display kind 1 have one armature per colour. Collecting the colours the
            // levels really use lets checkArmatures test exactly those names.
            if (type->second.displayKind == "1") {
                g_facts->gemColours.insert(cell.C);
            }
            if (type->second.category == 6 && cell.I == 0) {
                ++gems;
            }
        }
        // Every bubble hangs from the top row; one that does not falls at the first shot.
        std::set<std::pair<int, int>> held;
        // Cells still to be spread from. The walk starts at the occupied cells of row 0 and goes
        // on through occupied neighbours, using the same GetAround as the board, so the shifted
        // odd and even rows are handled alike.
        std::vector<std::pair<int, int>> todo;
        for (const auto& entry : field) {
            if (entry.first.first == 0) {
                held.insert(entry.first);
                todo.push_back(entry.first);
            }
        }
        while (!todo.empty()) {
            const auto cell = todo.back();
            todo.pop_back();
            std::vector<RowCol> around;
            GetAround(cell.first, cell.second, around);
            for (const RowCol& n : around) {
                // The insert doubles as the visited test: a cell enters the work list only the
                // first time it is reached, so the walk ends even though neighbours point back at
                // each other.
                if (field.count({n.row, n.col}) && held.insert({n.row, n.col}).second) {
                    todo.push_back({n.row, n.col});
                }
            }
        }
        // One hanging cell is enough for the report. Cells are visited in order of row and column,
        // so the one named is the topmost of those left over.
        for (const auto& entry : field) {
            if (!held.count(entry.first)) {
                problem(where + " cell " + std::to_string(entry.first.first) + "," +
                        std::to_string(entry.first.second) +
                        " hangs from nothing: it falls at the first shot");
                break;
            }
        }
        // Counts tiles that have a bubble in the same cell, whatever their key. A tile goal is
        // measured against this number further down.
        int tilesUnderBubbles = 0;
        for (const DOWNDATA& tile : level->tiles) {
            if (!tiles.count(tile.key)) {
                problem(where + " tile " + std::to_string(tile.x) + "," + std::to_string(tile.y) +
                        ": key " + inQuotes(tile.key) + " is not in " +
                        inQuotes(content::kDownTablePath));
            }
            if (field.count({tile.x, tile.y})) {
                ++tilesUnderBubbles;
            } else {
                problem(where + " tile " + std::to_string(tile.x) + "," + std::to_string(tile.y) +
                        " lies under no bubble: it counts as found before the first shot");
            }
        }
        if (level->objChances.empty()) {
            problem(where + " has no \"ObjChance\" keys: the launcher has nothing to load");
        }
        for (const ObjChance& chance : level->objChances) {
            // The launcher draws from these keys, so each must be a known type with display kind 0
            // and category 0. An unknown key is left out of the facts, because no armature name
            // could be built from it.
            auto type = bubbles.find(chance.Key);
            if (type == bubbles.end()) {
                problem(where + " \"ObjChance\" key " + inQuotes(chance.Key) + " is not in " +
                        inQuotes(content::kBubbleTablePath));
                continue;
            }
            if (type->second.displayKind != "0" || type->second.category != 0) {
                problem(where + " \"ObjChance\" key " + inQuotes(chance.Key) +
                        " is not an ordinary colour");
            }
            g_facts->shooterKeys.insert(chance.Key);
            // Shot colours join the colours of the gem cells, so a coloured type is also checked
            // in colours that only the launcher brings into the field.
            g_facts->gemColours.insert(std::atoi(type->second.colorNumber.c_str()));
        }
        // The chained test demands 0 < star1 < star2 < star3. Scores 100, 200, 200 fail, since the
        // second and third star would be earned together.
        if (!(0 < level->star1 && level->star1 < level->star2 && level->star2 < level->star3)) {
            problem(where + " star scores " + std::to_string(level->star1) + ", " +
                    std::to_string(level->star2) + ", " + std::to_string(level->star3) +
                    " do not rise");
        }
        if (level->ballNumber < 1) {
            problem(where + " gives no shots");
        }
        if (level->goalNumber < 1) {
            problem(where + " has an empty goal");
        }
        const std::string goal = where + " goal " + inQuotes(level->goalKey);
        // The goal kind decides where its key is looked up: kind 0 names a tile type, kinds 1 and
        // 2 name a bubble type. Any other kind is reported, since nothing would count towards it.
        switch (level->levelType) {
        case 0:
            if (!tiles.count(level->goalKey)) {
                problem(goal + " is not in " + inQuotes(content::kDownTablePath));
            }
            if (level->goalNumber > tilesUnderBubbles) {
                problem(goal + " wants " + std::to_string(level->goalNumber) + " tiles, " +
                        std::to_string(tilesUnderBubbles) + " lie under bubbles");
            }
            break;
        case 1:
        case 2: {
            auto type = bubbles.find(level->goalKey);
            if (type == bubbles.end()) {
                problem(goal + " is not in " + inQuotes(content::kBubbleTablePath));
                break;
            }
            // The flying goal object is made from the name as it stands, so a pattern with a
            // placeholder names no armature.
            if (placeholderCount(type->second.animName) != 0) {
                problem(goal + ": its animName " + inQuotes(type->second.animName) +
                        " is a pattern, so no goal object can fly");
            }
            if (level->levelType == 1) {
                int held = 0;
                for (const auto& entry : field) {
                    // Bubbles count by their animation name and not by their key, so two types
                    // drawn with the same animation both count: three cells of one and two of the
                    // other give 5.
                    held += entry.second->animName == type->second.animName ? 1 : 0;
                }
                const bool shootable =
                    std::any_of(level->objChances.begin(), level->objChances.end(),
                                [&](const ObjChance& o) { return o.Key == level->goalKey; });
                // A colour the launcher can draw has no upper limit, since the player can add more
                // of it. Otherwise the field alone must hold enough: a goal of 12 with 10 in the
                // field can never be met.
                if (!shootable && level->goalNumber > held) {
                    problem(goal + " wants " + std::to_string(level->goalNumber) +
                            ", the field holds " + std::to_string(held));
                }
            } else if (level->goalNumber > gems) {
                problem(goal + " wants " + std::to_string(level->goalNumber) +
                        " gems, the field holds " + std::to_string(gems));
            }
            break;
        }
        default:
            problem(where + " goal kind " + std::to_string(level->levelType) + " counts nothing");
        }
        // Stored even when the goal was found faulty above, so the UI section still looks for its
        // record and picture. The set keeps one entry for levels that share a goal.
        g_facts->goals.insert({level->levelType, level->goalKey});
    }
}

void ContentCheck::checkPointTable() {
    Checker c = checkerFor(this, &m_problems);
    GuankaCSVData* points = nullptr;
    // The first access to this singleton loads the table, so it has to happen inside the reader
    // callback for its log lines to be caught.
    c.read(inQuotes(content::levelPointFilePath()),
           [&] { points = GuankaCSVData::ShareLevelMapData(); });
    const auto& rows = points->GetUserLevelData();
    if (static_cast<int>(rows.size()) != g_facts->levelCount) {
        problem(inQuotes(content::levelPointFilePath()) + " has " + std::to_string(rows.size()) +
                " rows for " + std::to_string(g_facts->levelCount) + " level files");
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        // Row i has to describe level i + 1. Only the first mismatch is reported, because one
        // missing row shifts all the rows after it.
        if (rows[i].level != static_cast<int>(i) + 1) {
            problem(inQuotes(content::levelPointFilePath()) + " row " + std::to_string(i + 1) +
                    " is level " + std::to_string(rows[i].level));
            break;
        }
    }
}

// --- armatures ------------------------------------------------------------------

void ContentCheck::checkArmatures() {
    Checker c = checkerFor(this, &m_problems);
    for (const std::string& file : fixedArmatureFiles()) {
        c.registerArmatures(file, "registered by the game");
    }
    // Registers the files behind one table row. With a count below 1 the name is used as it is;
    // otherwise both placeholders receive the same index, so a pattern "x%d_%d" with a count of 2
    // gives "x1_1" and "x2_2".
    auto registerTyped = [&](const std::string& file, int count, const std::string& why) {
        if (count < 1) {
            c.registerArmatures(file, why);
            return;
        }
        for (int j = 1; j <= count; ++j) {
            c.registerArmatures(format(file, j, j), why);
        }
    };
    for (const BUBBLE_DATA& t : NewBCSVData::SharedBubbleDate()->GetBubbleDate()) {
        registerTyped(t.animFile, t.animFileCount, "bubble type " + inQuotes(t.key));
    }
    for (const Down_Ddata& t : DownBubbleCSV::SharedDownDate()->GetDownDate()) {
        registerTyped(t.animFile, t.animFileCount, "tile type " + inQuotes(t.key));
    }
    for (const Up_Ddata& t : UpBubbleCSV::SharedUpDate()->GetUpDate()) {
        registerTyped(t.animFile, t.animFileCount, "cover type " + inQuotes(t.key));
    }

    // Armatures are looked up only after all files are registered, since the lookup goes by name
    // and does not know which file an armature comes from.
    for (const FixedArmature& fixed : fixedArmatures()) {
        if (auto data = c.armature(fixed.armature, "made by the game")) {
            for (const MovementRule& rule : fixed.movements) {
                c.movement(*data, rule, "played by the game");
            }
        }
    }
    for (const BUBBLE_DATA& t : NewBCSVData::SharedBubbleDate()->GetBubbleDate()) {
        const std::string why = "bubble type " + inQuotes(t.key);
        // The armature names this type can appear under: one for display kind 0, one for each
        // collected colour for kind 1. With colours 1 and 3, a pattern "x%d" gives "x1" and "x3".
        // Any other kind leaves the list empty and checks nothing.
        std::vector<std::string> names;
        if (t.displayKind == "0") {
            names.push_back(t.animName);
        } else if (t.displayKind == "1") {
            for (int colour : g_facts->gemColours) {
                names.push_back(format(t.animName, colour));
            }
        }
        for (const std::string& name : names) {
            auto data = c.armature(name, why);
            if (!data) {
                continue;
            }
            auto movement = [&name](const char* word) { return Bubbles::movementName(name, word); };
            c.movement(*data, {movement(Bubbles::kStaticMovement).c_str(), false, nullptr}, why);
            // The last argument demands exactly one frame event, and the movement must also end,
            // because the bubble's removal waits for it.
            c.movement(*data, {movement(Bubbles::kRemoveMovement).c_str(), true, nullptr},
                       why + ", one frame event starts its goal fly-in", 1);
            // Only types that some level loads into the launcher need the extra movements and the
            // dot picture, so the other types are not held to them.
            if (g_facts->shooterKeys.count(t.key)) {
                const std::string shot = why + ", a shooter bubble";
                c.movement(*data, {movement(Bubbles::kRoundMovement).c_str(), false, nullptr},
                           shot);
                c.movement(*data, {movement(Bubbles::kAddMovement).c_str(), true, nullptr}, shot);
                c.movement(*data, {movement(Bubbles::kMovingMovement).c_str(), false, nullptr},
                           shot);
                if (!engine::FileUtils::getInstance()->isFileExist("dot/" + name + ".png")) {
                    problem(inQuotes("dot/" + name + ".png") + " is missing (aim dots of " + why +
                            ")");
                } else {
                    c.picture("dot/" + name + ".png", "aim dots of " + why);
                }
            }
            // These movement names are fixed and do not start with the armature's name, unlike the
            // ones above. The two hit movements must end, the two static ones may loop.
            if (t.category == 4) {
                const std::string hole = why + ", a black hole";
                c.movement(*data, {"heidong_Hit", true, nullptr}, hole);
                c.movement(*data, {"heidong_Static01", false, nullptr}, hole);
                c.movement(*data, {"heidong_Hit01", true, nullptr}, hole);
                c.movement(*data, {"heidong_Static02", false, nullptr}, hole);
            }
        }
    }
    for (const Up_Ddata& t : UpBubbleCSV::SharedUpDate()->GetUpDate()) {
        if (auto data = c.armature(t.animName, "cover type " + inQuotes(t.key))) {
            // The same remove movement name serves all cover types, so each cover armature has to
            // contain it.
            c.movement(*data, {"zb_yunduo_Remove", true, nullptr}, "cover type " + inQuotes(t.key));
        }
    }
    for (const Down_Ddata& t : DownBubbleCSV::SharedDownDate()->GetDownDate()) {
        const std::string why = "tile type " + inQuotes(t.key);
        if (auto data = c.armature(t.animName, why)) {
            // The resting movement is named after the armature, while the two star movements have
            // the same name for all tile types. Only the hit movement has to end.
            c.movement(*data, {(t.animName + "_Static").c_str(), false, nullptr}, why);
            c.movement(*data, {"zb_star_Hit", true, nullptr}, why);
            c.movement(*data, {"zb_star_Static", false, nullptr}, why);
        }
    }
}

// --- UI configuration -----------------------------------------------------------

void ContentCheck::checkUiConfig() {
    Checker c = checkerFor(this, &m_problems);
    const std::string cfg = inQuotes(content::kUiConfigPath);
    UiConfig* config = UiConfig::getInstance();
    c.read(cfg, [&] { config->InitUiConfig(content::kUiConfigPath); });
    // Three numbers have to agree: the configured count, the files found with the configuration's
    // own counting, and the count from checkLevels.
    const int files = config->getMaxConfigLevel(content::kLevelFileFormat);
    if (config->levelCount != files || files != g_facts->levelCount) {
        problem(cfg + " \"levelCount\" is " + std::to_string(config->levelCount) + ", there are " +
                std::to_string(files) + " level files");
    }
    const int skills = static_cast<int>(config->skillitems.size());
    if (skills < 3) {
        problem(cfg + " \"skillitems\" holds " + std::to_string(skills) +
                " skills; the display shows three");
    }
    // The ids are used as positions in the skill list, so with three skills only 0, 1 and 2 are
    // valid.
    for (int id : {config->mainskill.first, config->mainskill.second, config->mainskill.three}) {
        if (id < 0 || id >= skills) {
            problem(cfg + " \"mainskill\" names skill " + std::to_string(id) +
                    ", not in \"skillitems\"");
        }
    }
    for (const INITSKILL& s : config->initskill) {
        if (s.skillth < 0 || s.skillth >= skills) {
            problem(cfg + " \"initskill\" names skill " + std::to_string(s.skillth));
        }
    }
    for (int i = 0; i < skills; ++i) {
        const SKILLITEMS& skill = config->skillitems[static_cast<size_t>(i)];
        for (size_t k = 0; k < skill.options.size(); ++k) {
            const SKILLIT& o = skill.options[k];
            const std::string where =
                cfg + " skill " + std::to_string(i) + " option " + std::to_string(k + 1);
            // The price is stored twice, as the text shown and as the number charged. The texts
            // must match exactly: 250 wants "250", and "0250" or "250 " would be reported.
            if (o.goldstr != std::to_string(o.goldnumber)) {
                problem(where + ": \"goldstr\" " + inQuotes(o.goldstr) +
                        " is not the text of \"goldnumber\" " + std::to_string(o.goldnumber));
            }
            if (o.beishunumber < 1) {
                problem(where + " sells nothing");
            }
            c.picture(o.picpath, where);
        }
        // Matched by the skill's own number, not by its position in the list, so a skill whose
        // number changes also needs its notice changed.
        if (std::none_of(config->buy_notice.begin(), config->buy_notice.end(),
                         [&](const BUYNOTICE& b) { return b.skillth == skill.skillth; })) {
            problem(cfg + " \"buy_notice\" has no text for skill " + std::to_string(skill.skillth));
        }
    }
    if (config->shop.size() != 5) {
        problem(cfg + " \"shop\" holds " + std::to_string(config->shop.size()) +
                " coin packs, wants 5");
    }
    for (const SHOPCONFIG& pack : config->shop) {
        if (pack.goldstr != std::to_string(pack.goldnumber) || pack.goldnumber < 1) {
            problem(cfg + " coin pack " + inQuotes(pack.pricestr) + ": \"goldstr\" " +
                    inQuotes(pack.goldstr) + " does not say its " +
                    std::to_string(pack.goldnumber) + " coins");
        }
    }
    if (config->mainadd5.goldnumber < 1 || config->mainadd5.addbubblenum < 1) {
        problem(cfg + " \"mainadd5\" offers nothing");
    }

    // Goals: a record per goal key, its picture, and the flying object's movements.
    for (const auto& goal : g_facts->goals) {
        // Goal kinds share this record lookup by key alone; the kind matters only further down,
        // where it picks the table that holds the animation name.
        const std::string key = goal.second;
        auto record = std::find_if(config->goalmaps.begin(), config->goalmaps.end(),
                                   [&](const GOALMAP& g) { return g.key == key; });
        if (record == config->goalmaps.end()) {
            problem(cfg + " \"goalmaps\" has no entry for the goal key " + inQuotes(key));
            continue;
        }
        c.picture(record->picpath, "goal picture of " + inQuotes(key));
        std::string anim;
        // Kind 0 goals are tiles and the rest are bubbles, as in checkLevels, so the flying object
        // takes its armature from the matching table.
        if (goal.first == 0) {
            anim = DownBubbleCSV::SharedDownDate()->GetDownDateByKey(key).animName;
        } else {
            anim = NewBCSVData::SharedBubbleDate()->GetBubbleDateByKey(key).animName;
        }
        const std::string why = "goal object of " + inQuotes(key);
        if (auto data = c.armature(anim, why)) {
            c.movement(*data, {record->fly.c_str(), false, nullptr}, why + " while it flies");
            // On arrival the object must both finish its movement and hold a frame event named
            // "end", while the movement during the flight may loop.
            c.movement(*data, {record->collect.c_str(), true, "end"}, why + " when it arrives");
        }
    }

    // Number strips named by the data.
    const std::string shots = cfg + " \"lavebubbleparam\"";
    // Ten glyphs are needed to show the digits 0 to 9. The cell size comes from the configuration,
    // so a changed strip needs its width and height changed there too.
    c.strip(config->lavebubbleparam.atlaspng, config->lavebubbleparam.width,
            config->lavebubbleparam.height, 10, shots);
    for (const SCOREPARAM& s : config->scoreparam) {
        c.strip(s.atlaspng, s.width, s.height, 10, cfg + " \"scoreparam\"");
    }
    for (const BIGSCOREPARAM& s : config->bigscoreparam) {
        c.strip(s.atlaspng, s.width, s.height, 10, cfg + " \"bigscoreparam\"");
    }
    if (config->scoreparam.empty() || config->bigscoreparam.empty()) {
        problem(cfg + " has no score number styles: no score would be shown");
    }
    // These files have to be registered before the combo texts and effects below look their
    // armatures up by name.
    for (const COMBOARM& arm : config->ComboArm) {
        c.registerArmatures(arm.armpath, cfg + " \"ComboArm\"");
    }
    for (const COMBOFONT& font : config->ComboFont) {
        int glyphs = 10;
        for (const COMBOFONTPARAM& p : config->ComboFontParam) {
            if (p.th != font.th) {
                continue;
            }
            for (char ch : p.addstr) {
                // A glyph sits at its character's distance from '0', so the strip must reach as
                // far as the highest character used. '9' needs 10 glyphs and ':', the next
                // character, needs 11; characters below '0' never raise the number above the
                // starting 10.
                glyphs = std::max(glyphs, ch - '0' + 1);
            }
        }
        c.strip(font.picpath, font.width, font.heigh, glyphs,
                cfg + " \"ComboFont\" with its suffixes");
    }
    for (const COMBOFONTPARAM& p : config->ComboFontParam) {
        const std::string why = cfg + " combo text";
        if (std::none_of(config->ComboFont.begin(), config->ComboFont.end(),
                         [&](const COMBOFONT& f) { return f.th == p.th; })) {
            problem(why + " " + inQuotes(p.displayname) + " names no \"ComboFont\" " +
                    std::to_string(p.th));
        }
        if (auto data = c.armature(p.armname, why)) {
            c.movement(*data, {p.displayname.c_str(), false, nullptr}, why);
            // The code swaps the number into a bone found by name, so the bone has to exist in the
            // same armature as the movement. A negative index means it was not found.
            if (data->findBone(p.exchangebone) < 0) {
                problem("armature " + inQuotes(p.armname) + " has no bone " +
                        inQuotes(p.exchangebone) + " (" + why + ")");
            }
        }
    }
    for (const COMBOARMPARAM& p : config->ComboArmParam) {
        const std::string why = cfg + " combo effect";
        if (auto data = c.armature(p.armname, why)) {
            c.movement(*data, {p.displayname.c_str(), false, nullptr}, why);
            // The second movement's name is derived from the armature's name by ComboPraise
            // itself, so this check follows any change to that rule.
            c.movement(*data, {ComboPraise::addMovementOf(p.armname).c_str(), false, nullptr}, why);
        }
    }
    c.file(config->mainlvparam.fonttype, cfg + " \"mainlvparam\" font");
    for (const ENCOURAGE& e : config->encourage) {
        c.file(e.fonttype, cfg + " \"encourage\" font");
    }
    for (const SCROLLVIEWBG& bg : config->scrollviewbg) {
        c.picture(bg.bgpath, cfg + " \"scrollviewbg\"");
    }
    for (const SCROLLMENUPIC& pic : config->scrollmenupic) {
        c.picture(pic.picpath, cfg + " \"scrollmenupic\"");
    }
    // Levels that have a tutorial so far. A second tutorial for the same level makes the insert
    // fail and is reported.
    std::set<int> guided;
    for (const GUIDPARAM& guide : config->guid_param) {
        if (guide.level < 1 || guide.level > g_facts->levelCount) {
            problem(cfg + " tutorial for level " + std::to_string(guide.level) +
                    ", which does not exist");
        }
        if (!guided.insert(guide.level).second) {
            problem(cfg + " two tutorials for level " + std::to_string(guide.level));
        }
        if (guide.pages.empty()) {
            problem(cfg + " tutorial of level " + std::to_string(guide.level) + " has no pages");
        }
        for (const GUIDITEM& page : guide.pages) {
            // The finger page shows an animation, so it needs neither a picture in the layout nor
            // a text. The other names are collected here and looked up as widgets by checkLayouts.
            if (page.picname != BubbleGuidence::kFingerPage) {
                g_facts->guidePictures.insert(page.picname);
                if (page.noticestr.empty()) {
                    problem(cfg + " tutorial page " + inQuotes(page.picname) + " of level " +
                            std::to_string(guide.level) + " has no text");
                }
            }
        }
    }
}

// --- sounds -----------------------------------------------------------------------

void ContentCheck::checkSounds() {
    Checker c = checkerFor(this, &m_problems);
    const std::string table = inQuotes(HearControl::kSoundTablePath);
    std::error_code error;
    std::string pattern =
        (std::filesystem::temp_directory_path() / "bubble-content-XXXXXX").string();
    // mkdtemp replaces the X characters inside the string itself, so the finished folder name is
    // read from the same variable afterwards. On failure it returns null, and the section stops
    // before any setting is changed.
    if (!mkdtemp(pattern.data())) {
        problem("no scratch folder for the sound control's settings");
        return;
    }
    const std::filesystem::path scratch = pattern;
    // The scratch folder and the recording engine must be in place before the sound control is
    // made. Its settings then stay out of the player's real folder, and its preload requests land
    // in the recorder instead of playing through a device.
    engine::FileUtils::getInstance()->setWritablePath(scratch.string());
    auto recorder = std::make_unique<engine::RecordingAudioEngine>();
    // A plain pointer kept for reading the requests, because ownership moves to the AudioEngine on
    // the next line. It is valid only until the engine is destroyed at the end of this section.
    engine::RecordingAudioEngine* audio = recorder.get();
    engine::AudioEngine::setInstance(std::move(recorder));

    HearControl* sound = nullptr;
    c.read(table, [&] { sound = HearControl::sharedSoundControl(); });
    // Paths the sound control asked to preload while it was being made. Other kinds of requests
    // are ignored, which is why the background music is exempt from the preload test below.
    std::set<std::string> preloaded;
    for (const engine::AudioRequest& request : audio->requests()) {
        if (request.kind == engine::AudioRequest::Kind::PreloadEffect) {
            preloaded.insert(request.path);
        }
    }
    // Every sound the code plays, from the lists beside the code that plays it.
    std::vector<const char*> played(std::begin(HearControl::kSharedSounds),
                                    std::end(HearControl::kSharedSounds));
    played.insert(played.end(), std::begin(PlayCues::kSounds), std::end(PlayCues::kSounds));
    played.insert(played.end(), std::begin(BubbleVictory::kSounds),
                  std::end(BubbleVictory::kSounds));
    played.push_back(BubbleGiftBox::kChestSound);
    for (const char* name : played) {
        // An empty path means that the lookup found no usable entry for the name, so the sound
        // would stay silent in play.
        const SOUNDPARAM entry = sound->useNameFindPath(name, 0);
        if (entry.path.empty()) {
            problem(table + " has no open entry for the sound " + inQuotes(name));
        }
    }
    std::set<std::string> checked;
    for (const SOUNDPARAM& entry : sound->getSounds()) {
        // Several entries can share a file. It is read and judged once, and a problem names the
        // first entry that uses it.
        if (!checked.insert(entry.path).second) {
            continue;
        }
        const std::string where =
            table + " sound " + inQuotes(entry.name) + " file " + inQuotes(entry.path);
        std::vector<uint8_t> bytes;
        if (!engine::FileUtils::getInstance()->getFileData(entry.path, bytes)) {
            problem(where + " is missing");
            continue;
        }
        const std::string kind = audioKind(bytes);
        // The test for an empty kind is needed: for a path without a dot and bytes of no known
        // format, both texts would be empty and would compare as equal.
        if (kind.empty() || kind != extensionOf(entry.path)) {
            problem(where + " is not the " + extensionOf(entry.path) + " file its name says");
        }
        if (entry.name != "bgm" && !preloaded.count(entry.path)) {
            problem(where + " was not preloaded");
        }
    }
    std::vector<uint8_t> bomb;
    // This effect is played by its path and not through the sound table, so the loop above does
    // not cover it.
    if (!engine::FileUtils::getInstance()->getFileData(HearControl::kQueuedEffectPath, bomb) ||
        audioKind(bomb) != "mp3") {
        problem(inQuotes(HearControl::kQueuedEffectPath) + " is missing or not an MP3");
    }
    // The settings and audio singletons are dropped before the writable path is reset and the
    // folder deleted, so nothing that used the folder is left when it goes. With the error code
    // given, remove_all reports a failure there instead of throwing, and the result is ignored.
    HearControl::destroyInstance();
    UserData::destroyInstance();
    engine::SettingsStore::destroyInstance();
    engine::AudioEngine::destroyInstance();
    engine::FileUtils::getInstance()->setWritablePath("");
    std::filesystem::remove_all(scratch, error);
}

// --- shapes and pots ------------------------------------------------------------

void ContentCheck::checkShapes() {
    Checker c = checkerFor(this, &m_problems);
    GB2ShapeCache* shapes = GB2ShapeCache::sharedGB2ShapeCache();
    // Starts from an empty cache, so the bodies found below come from the files loaded here.
    shapes->reset();
    for (const char* file : BubMapLayer::kShapeFiles) {
        c.file(file, "shape file loaded at board set-up");
        c.read(inQuotes(file), [&] { shapes->addShapesWithFile(file); });
        // Tested after each file, so a wrong ratio is blamed on the file that brought it.
        if (shapes->getPtmRatio() != kPtmRatio) {
            problem(inQuotes(file) +
                    " has a ptm_ratio other than 32: its outlines miss their pictures");
        }
    }
    const auto& bodies = shapes->getBodyDefs();
    // Finds a body by name and reports a missing one or one without fixtures. The pointer it
    // returns belongs to the shape cache and is valid as long as the cache keeps its definitions.
    // A body without fixtures is still returned; the loop over its fixtures then does nothing.
    auto body = [&](const std::string& name) -> const GB2ShapeCache::BodyDef* {
        auto found = bodies.find(name);
        if (found == bodies.end()) {
            problem("no shape file defines the body " + inQuotes(name));
            return nullptr;
        }
        if (!found->second->fixtureList) {
            problem("shape body " + inQuotes(name) + " has no fixtures");
        }
        return found->second.get();
    };
    body("gem");
    for (const char* kind : kPotKinds) {
        // False is the pot's opening, which must be a sensor; true is its rim, which must lie on
        // drawn pixels. Both need a polygon inside their own picture.
        for (bool rim : {false, true}) {
            const std::string name = std::string("jar_") + kind + (rim ? "_collide" : "");
            const GB2ShapeCache::BodyDef* def = body(name);
            const std::string path = "jug/" + name + ".png";
            engine::Texture2D* texture = c.picture(path, "pot picture");
            if (!def || !texture) {
                continue;
            }
            // The game anchors an opening's picture at its shape's anchor point, a rim's at the
            // centre.
            const engine::Vec2 anchor = rim ? engine::Vec2(0.5f, 0.5f) : def->anchorPoint;
            const float w = static_cast<float>(texture->getPixelsWide());
            const float h = static_cast<float>(texture->getPixelsHigh());
            // Turns a vertex in metres from the body's origin into a pixel of the unscaled
            // picture, with y counted upwards. With an anchor of 0.5 on a picture 100 wide, a
            // vertex at x = 1.1 m lands at 50 + 1.1 * 32 / 1.1 = 82. Dividing by the pot's scale
            // is needed because the shape fits the enlarged picture.
            auto toPixel = [&](const b2Vec2& v) {
                return engine::Vec2(anchor.x * w + v.x * kPtmRatio / kPotScale,
                                    anchor.y * h + v.y * kPtmRatio / kPotScale);
            };
            for (auto* f = def->fixtureList; f; f = f->next) {
                if (f->definition.shape->GetType() != b2Shape::e_polygon) {
                    problem("shape " + inQuotes(name) +
                            " holds a circle: a pot opening must be a polygon, "
                            "so the game sees every touch of it");
                    continue;
                }
                const auto* poly = static_cast<const b2PolygonShape*>(f->definition.shape);
                engine::Vec2 centre;
                for (int i = 0; i < poly->m_count; ++i) {
                    const engine::Vec2 p = toPixel(poly->m_vertices[i]);
                    // Each vertex adds its share, so a completed loop leaves the mean of the
                    // vertices as a sample point for the rim test.
                    centre = centre + p * (1.0f / static_cast<float>(poly->m_count));
                    // One pixel of slack on each side allows for rounding in the outlines. The
                    // first point outside is reported and the other vertices are skipped.
                    if (p.x < -1 || p.x > w + 1 || p.y < -1 || p.y > h + 1) {
                        problem("shape " + inQuotes(name) + " reaches outside " + inQuotes(path) +
                                " at scale 1.1 (point " + std::to_string(p.x) + "," +
                                std::to_string(p.y) + ")");
                        break;
                    }
                }
                if (rim) { // what a bubble bounces on must be drawn
                    const int px =
                        std::clamp(static_cast<int>(centre.x), 0, static_cast<int>(w) - 1);
                    // Texture rows count downwards while shape points count upwards, hence h - y.
                    // The clamp keeps a point on the border, or in the one-pixel slack, inside the
                    // pixel array.
                    const int py =
                        std::clamp(static_cast<int>(h - centre.y), 0, static_cast<int>(h) - 1);
                    // Position of the alpha byte in a picture of four bytes per pixel, stored row
                    // by row. For pixel 10,2 of a picture 100 wide it is (2 * 100 + 10) * 4 + 3 =
                    // 843. An alpha below 128 counts as not drawn.
                    const size_t at = (static_cast<size_t>(py) * static_cast<size_t>(w) +
                                       static_cast<size_t>(px)) *
                                          4 +
                                      3;
                    if (texture->getPixels()[at] < 128) {
                        problem("shape " + inQuotes(name) + " has a part not drawn on " +
                                inQuotes(path) + " (clear pixel at " + std::to_string(px) + "," +
                                std::to_string(py) + ")");
                    }
                } else if (!f->definition.isSensor) {
                    problem("shape " + inQuotes(name) +
                            " is solid: a pot opening must swallow, not stop, bubbles");
                }
            }
        }
    }
}

// --- layouts ----------------------------------------------------------------------

void ContentCheck::checkLayouts() {
    Checker c = checkerFor(this, &m_problems);
    // Layouts that loaded, by path. Holding the shared pointers keeps the widget descriptions
    // alive for the checks after this loop.
    std::map<std::string, std::shared_ptr<const engine::LayoutData>> loaded;
    for (const LayoutUse& use : layoutUses()) {
        const std::string path = use.layout;
        if (!engine::FileUtils::getInstance()->isFileExist(path)) {
            problem(inQuotes(path) + " is missing (a UI layout)");
            continue;
        }
        std::shared_ptr<const engine::LayoutData> data;
        c.read(inQuotes(path), [&] {
            data = engine::LayoutReader::getInstance()->layoutData(path);
            if (data) {
                engine::LayoutReader::getInstance()->widgetFromFile(
                    path); // loads every picture it names
            }
        });
        if (!data) {
            problem(inQuotes(path) + " does not load as a layout");
            continue;
        }
        loaded[path] = data;
    }
    // Checks one widget for presence and kind, and for an atlas label also its glyph strip. A
    // layout that did not load is passed over silently, because the loop above has reported it.
    auto widget = [&](const std::string& layout, const std::string& name, engine::WidgetKind kind) {
        auto data = loaded.find(layout);
        if (data == loaded.end()) {
            return;
        }
        const engine::WidgetDescription* found = findWidget(data->second->root, name);
        if (!found) {
            problem(inQuotes(layout) + " has no widget " + inQuotes(name));
        } else if (!kindMatches(kind, found->type)) {
            problem(inQuotes(layout) + " widget " + inQuotes(name) + " is not " + kindName(kind));
        } else if (found->type == engine::WidgetType::AtlasLabel) {
            // "%d:%d" needs the glyph after "9".
            const int glyphs = name == PlayDisplay::kGoalLabel.name ? 11 : 10;
            c.strip(found->picture("strip"), found->glyphWidth, found->glyphHeight, glyphs,
                    inQuotes(layout) + " " + inQuotes(name));
        }
    };
    for (const LayoutUse& use : layoutUses()) {
        for (const engine::WidgetName& w : use.widgets) {
            widget(use.layout, w.name, w.kind);
        }
    }
    // The name of the struck-out icon is derived from the slider's name, so it stands in no widget
    // table and is checked apart. Its kind does not matter.
    for (const engine::WidgetName& slider :
         {BubbleStopGame::kMusicSlider, BubbleStopGame::kSoundSlider}) {
        widget(BubbleStopGame::kLayoutPath, BubbleStopGame::struckIconOf(slider.name),
               engine::WidgetKind::Any);
    }
    // Filled by checkUiConfig from the tutorial pages; each picture name must also be the name of
    // a widget in the guide's layout.
    for (const std::string& picture : g_facts->guidePictures) {
        widget(BubbleGuidence::kLayoutPath, picture, engine::WidgetKind::Any);
    }
    for (const LayoutUse& use : layoutUses()) {
        auto data = loaded.find(use.layout);
        for (const char* animation : use.animations) {
            if (data != loaded.end() && !data->second->findAnimation(animation)) {
                problem(inQuotes(use.layout) + " has no layout animation " + inQuotes(animation));
            }
        }
    }
}

// --- pictures named in the code -------------------------------------------------

void ContentCheck::checkFixedPictures() {
    Checker c = checkerFor(this, &m_problems);
    for (const char* path : BasePot::pictures()) {
        c.picture(path, "a pot's picture");
    }
    // Pictures named by constants in the code. A new constant has to be added here to be checked.
    for (const char* path : {BubbleLauncher::kPicture, FixedBodies::kCeilingPicture,
                             DotContainer::kPlainDot, MenuBackground::kPicture,
                             MenuBackground::kLoadingPicture, MenuBackground::kSpinnerPicture,
                             TollgateSprite::kLockedPicture, TollgateSprite::kUnlockedPicture,
                             TollgateSprite::kStarEarned, TollgateSprite::kStarNotEarned,
                             PapawGoldsLayer::kBoardPicture, PapawGoldsLayer::kCoinsPicture}) {
        c.picture(path, "loaded by the game");
    }
    for (const BubbleGiftBox::GiftPicture& gift : BubbleGiftBox::kGiftPictures) {
        c.picture(gift.path, "the chest's gift");
    }
    c.strip(TollgateSprite::kDigitStrip, 52, 69, 10, "level numbers on the level bars");
    // Same cell size as the strip above but one glyph more, since the ':' follows the 9: the
    // picture must be at least 572 pixels wide instead of 520.
    c.strip(PapawGoldsLayer::kAmountStrip, 52, 69, 11, "the coins reward \":%d\"");
}

namespace {

/// The parsed JSON object of an asset file; false when it is missing or not an object.
bool readJsonObject(const std::string& path, rapidjson::Document& document) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(path)) {
        return false;
    }
    const std::string text = files->getStringFromFile(path);
    // The object test matters because HasMember may only be asked of a JSON object; a file that
    // holds just a list would parse without an error and fail later.
    return !document.Parse(text.c_str(), text.size()).HasParseError() && document.IsObject();
}

/// Whether the pixels of a region of a page equal those of a picture of its size.
bool regionShows(const engine::Texture2D& page, const engine::Rect& rect,
                 const engine::Texture2D& picture) {
    // Rows are compared one at a time, because the page is usually wider than the region and its
    // rows lie further apart. The region must be the picture's size and lie inside the page; the
    // caller tests this first.
    const int width = picture.getPixelsWide();
    const int left = static_cast<int>(rect.origin.x);
    const int top = static_cast<int>(rect.origin.y);
    for (int y = 0; y < picture.getPixelsHigh(); ++y) {
        const uint8_t* a = &picture.getPixels()[static_cast<size_t>(y) * width * 4];
        // Start of the matching row in the page, four bytes per pixel. For a region at 10,20 in a
        // page 256 wide, its first row starts at byte (20 * 256 + 10) * 4 = 20520.
        const uint8_t* b =
            &page.getPixels()[(static_cast<size_t>(top + y) * page.getPixelsWide() + left) * 4];
        if (!std::equal(a, a + width * 4, b)) {
            return false;
        }
    }
    return true;
}

} // namespace

void ContentCheck::checkAtlases() {
    const char* index = "atlas/atlases.json";
    rapidjson::Document list;
    if (!engine::FileUtils::getInstance()->isFileExist(index)) {
        return; // no atlases: every picture is its own texture
    }
    if (!readJsonObject(index, list) || !list.HasMember("atlases") || !list["atlases"].IsArray()) {
        problem(std::string(index) + ": not an object with an \"atlases\" list");
        return;
    }
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    std::set<std::string> names;
    for (const rapidjson::Value& entry : list["atlases"].GetArray()) {
        // An entry that is not a text becomes an empty path, which then fails to read and is
        // reported with the same message as a missing manifest.
        const std::string manifestPath = entry.IsString() ? entry.GetString() : "";
        rapidjson::Document manifest;
        if (!readJsonObject(manifestPath, manifest) || !manifest.HasMember("pages") ||
            !manifest["pages"].IsArray()) {
            problem(std::string(index) + ": atlas \"" + manifestPath +
                    "\" is missing or has no \"pages\" list");
            continue;
        }
        for (const rapidjson::Value& page : manifest["pages"].GetArray()) {
            if (!page.IsObject() || !page.HasMember("file") || !page["file"].IsString() ||
                !page.HasMember("regions") || !page["regions"].IsArray()) {
                problem(manifestPath + ": a page without a file or regions");
                continue;
            }
            const std::string file = page["file"].GetString();
            const engine::Texture2D* pageTexture = cache->addImage(file);
            if (!pageTexture) {
                problem(manifestPath + ": page \"" + file + "\" is not a readable picture");
                continue;
            }
            for (const rapidjson::Value& region : page["regions"].GetArray()) {
                const std::string name =
                    region.IsObject() && region.HasMember("name") && region["name"].IsString()
                        ? region["name"].GetString()
                        : "";
                std::string texturePage;
                engine::Rect rect;
                // The cache looks the region up by its name alone and fills in the page and the
                // rectangle. Comparing that page with the one being read shows whether the name
                // really leads here.
                if (name.empty() || !cache->atlasRegion(name, texturePage, rect) ||
                    texturePage != file) {
                    problem(manifestPath + ": region \"" + name + "\" of \"" + file +
                            "\" is unnamed, named twice or not inside its page");
                    continue;
                }
                // Collected over all pages and manifests, so a name used in two different atlases
                // is noticed too.
                if (!names.insert(name).second) {
                    problem(manifestPath + ": \"" + name + "\" is in two regions");
                }
                const engine::Texture2D* picture = cache->addImage(name);
                // The order of these tests is needed: the picture must exist, have the region's
                // size and the region must end inside the page before regionShows may read the
                // pixels of both.
                if (!picture || picture->getPixelsWide() != static_cast<int>(rect.size.width) ||
                    picture->getPixelsHigh() != static_cast<int>(rect.size.height) ||
                    rect.getMaxX() > pageTexture->getPixelsWide() ||
                    rect.getMaxY() > pageTexture->getPixelsHigh() ||
                    !regionShows(*pageTexture, rect, *picture)) {
                    problem(manifestPath + ": region \"" + name + "\" of \"" + file +
                            "\" does not show the picture's file (the atlas is stale: run "
                            "tools/assetgen/make atlas)");
                }
                // Drops the single picture once it has been compared, so the cache does not fill
                // up with the pictures next to their pages. It must come after the comparison,
                // which still reads the picture's pixels.
                cache->removeTextureForKey(name);
            }
        }
    }
}

} // namespace contentcheck
