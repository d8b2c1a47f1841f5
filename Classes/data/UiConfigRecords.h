#pragma once
// Records of the UI configuration file ("UI/ui_cfg.json"). Every field is named
// after its JSON key (GOALMAP's "static" is static_, a C++ keyword otherwise).
// Plain values: numbers are 0, bools false and strings empty until read.

#include <array>
#include <string>
#include <vector>

/// "initskill": a skill given on the first run.
struct INITSKILL {
    int skillth = 0; ///< skill id: position of the skill in "skillitems"
    int num = 0;
};

/// An element of a tutorial's "picarray": one page.
struct GUIDITEM {
    std::string picname;
    int fontsize = 0;
    std::string noticestr;
};

/// "guid_param": the tutorial of one level.
struct GUIDPARAM {
    std::vector<GUIDITEM> pages; ///< "picarray"
    int level = 0;
};

/// "shop": a coin pack.
struct SHOPCONFIG {
    std::string pricestr;
    float price = 0.0f;
    std::string goldstr;
    int goldnumber = 0;
    std::string discountstr;
};

/// An element of a skill's "param": one purchase option.
struct SKILLIT {
    std::string beishustr;
    int beishunumber = 0; ///< any number, truncated toward zero
    std::string goldstr;
    int goldnumber = 0;
    std::string picpath;
    float scal = 0.0f;
};

/// "skillitems": a skill and its first three purchase options.
struct SKILLITEMS {
    std::array<SKILLIT, 3> options; ///< "param"; missing options stay empty
    int skillth = 0;
};

/// "selectedskill" and "mainskill": three skill ids with an icon scale each.
struct SELECTEDSKILL {
    int first = 0;
    float fscal = 0.0f;
    int second = 0;
    float sscal = 0.0f;
    int three = 0;
    float tscal = 0.0f;
};

/// "mainadd5": the in-game offer of extra shots.
struct MAINADD5 {
    int goldnumber = 0;
    int addbubblenum = 0;
};

/// "goalmaps": picture and animation of a goal object, by goal key.
struct GOALMAP {
    std::string key;
    std::string name;
    std::string picpath;
    float scal = 0.0f;
    float armscal = 0.0f;
    float delay = 0.0f;
    std::string static_; ///< "static"
    std::string fly;
    std::string collect;
    std::string remove;
    std::string armpath;
};

/// "scrollviewbg": a level map background per page.
struct SCROLLVIEWBG {
    int page = 0;
    std::string bgpath;
};

/// "scrollmenupic".
struct SCROLLMENUPIC {
    int starnumber = 0;
    std::string picpath;
};

/// "scoreparam": the style of a floating score label, by score.
struct SCOREPARAM {
    int socre = 0; ///< upper score bound of this style
    bool setcolor = false;
    int colorr = 0;
    int colorg = 0;
    int colorb = 0;
    float displaytime = 0.0f;
    float ydistance = 0.0f;
    float scalx = 0.0f;
    float scaly = 0.0f;
    std::string atlaspng;
    int width = 0;
    int height = 0;
};

/// "bigscoreparam": the same fields, for big labels.
using BIGSCOREPARAM = SCOREPARAM;

/// "encourage": a praise label.
struct ENCOURAGE {
    int colorr = 0;
    int colorg = 0;
    int colorb = 0;
    float displaytime = 0.0f;
    float ydistance = 0.0f;
    int num = 0;
    std::string str;
    int size = 0;
    float scalx = 0.0f;
    float scaly = 0.0f;
    std::string fonttype;
};

/// "lavebubbleparam": the shots-left counter's digit strip.
struct LAVEBUBBLEPARAM {
    std::string atlaspng;
    int width = 0;
    int height = 0;
    float scal = 0.0f;
};

/// "lavebubblecolor": colour and scale of the shots-left counter.
struct LAVEBUBBLECOLOR {
    int num = 0;
    int colorr = 0;
    int colorg = 0;
    int colorb = 0;
    float scalx = 0.0f;
    float scaly = 0.0f;
};

/// "buy_notice": a shop notice per skill.
struct BUYNOTICE {
    int skillth = 0;
    int fontsize = 0;
    std::string noticestr;
};

/// "selected_notice": a goal text per goal kind.
struct SELECTEDNOTICE {
    int leveltype = 0;
    int fontsize = 0;
    std::string noticestr;
};

/// "mainlvparam": the level-number label of the in-game display.
struct MAINLVPARAM {
    int fontsize = 0;
    int colorr = 0;
    int colorg = 0;
    int colorb = 0;
    std::string fonttype;
};

/// "ComboFont": digit pictures of combo labels.
struct COMBOFONT {
    int th = 0;
    int width = 0;
    int heigh = 0; ///< spelled so in the file
    std::string picpath;
};

/// "ComboFontParam": combo label placements.
struct COMBOFONTPARAM {
    int num = 0;
    std::string armname;
    std::string exchangebone;
    float scalx = 0.0f;
    float scaly = 0.0f;
    std::string addstr;
    int th = 0;
    std::string displayname;
    float persetx = 0.0f;
    float persety = 0.0f;
};

/// "ComboArm": an animation file loaded for combo effects.
struct COMBOARM {
    int th = 0;
    std::string armpath;
};

/// "ComboArmParam".
struct COMBOARMPARAM {
    int num = 0;
    bool current = false;
    std::string armname;
    std::string displayname;
    float persetx = 0.0f;
    float persety = 0.0f;
};
