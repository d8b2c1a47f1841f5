#pragma once
// The UI and economy configuration ("UI/ui_cfg.json"): starting coins and skills,
// shop packs, skills and their purchase options, goal pictures, score, praise and
// combo label styles, tutorials by level, map backgrounds and notices. Read once
// at start; the screens read the public members directly. Also counts the level
// files (getMaxConfigLevel).
//
// A file that is missing or not a JSON object leaves everything as it was (logged). A list
// that is missing or not an array is empty; an element that is not an object is
// kept as an empty record (positions in "skillitems" are skill ids).
//
// Single instance, created on first use by getInstance(); destroyInstance()
// deletes it at shutdown.

#include "data/UiConfigRecords.h"

#include <string>
#include <vector>

class UiConfig {
public:
    static UiConfig* getInstance();
    /// Deletes the single instance; the next getInstance() makes an empty one.
    static void destroyInstance();

    /// Reads the configuration file at path (an asset path).
    void InitUiConfig(const char* path);
    /// Reads the configuration from the text of a file; fileName names it in log lines.
    /// Returns false, changing nothing but logging why, when the text is not a JSON object.
    bool loadConfigText(const std::string& text, const std::string& fileName);

    /// Whether a tutorial is configured for the level.
    bool getHaveGuid(int level) const;
    /// The tutorial of the level; the first one when the level has none; an empty one
    /// when no tutorial is configured.
    GUIDPARAM getGuidPicArray(int level) const;
    /// Number of level files: the first call with a file-name format (one %d for the
    /// level number) counts n = 1, 2, ... up to the first file that can't be read; later
    /// calls return that count without reading. -1 when called with null before counting.
    int getMaxConfigLevel(const char* format);

    bool debug = false; ///< unlock every level that is on the map and has a file
    int initgold = 0;   ///< coins of the first run
    /// The most levels the map may offer (it makes a row for each).
    static constexpr int kMaxLevelCount = 10000;
    int levelCount = 0; ///< levels offered; 0 to kMaxLevelCount
    std::vector<INITSKILL> initskill;
    std::vector<GUIDPARAM> guid_param;
    std::vector<SHOPCONFIG> shop;
    std::vector<SKILLITEMS> skillitems;
    SELECTEDSKILL selectedskill;
    SELECTEDSKILL mainskill; ///< the three skills of the in-game display
    std::vector<GOALMAP> goalmaps;
    MAINADD5 mainadd5;
    int addThreeShots = 0; ///< shots of the add-three offer: 3 once a file is read
    std::vector<SCROLLVIEWBG> scrollviewbg;
    std::vector<SCROLLMENUPIC> scrollmenupic;
    std::vector<SCOREPARAM> scoreparam;
    std::vector<BIGSCOREPARAM> bigscoreparam;
    std::vector<ENCOURAGE> encourage;
    LAVEBUBBLEPARAM lavebubbleparam;
    std::vector<LAVEBUBBLECOLOR> lavebubblecolor;
    std::vector<BUYNOTICE> buy_notice;
    std::vector<SELECTEDNOTICE> selected_notice;
    MAINLVPARAM mainlvparam;
    std::vector<COMBOFONT> ComboFont;
    std::vector<COMBOFONTPARAM> ComboFontParam;
    std::vector<COMBOARM> ComboArm;
    std::vector<COMBOARMPARAM> ComboArmParam;
    int maxConfigLevel = -1; ///< cached level file count; -1 until counted

private:
    UiConfig() = default;
    UiConfig(const UiConfig&) = delete;
    UiConfig& operator=(const UiConfig&) = delete;

    static UiConfig* m_instance;
};
