#pragma once
// The names the game's code asks for that no header of the game lists: the
// content check's own table. Names the code does publish (layout paths,
// picture constants, data paths, the queued sound file) are taken from the
// code's headers in ContentCheck.cpp instead.

#include "menus/BubbleGiftBox.h"
#include "menus/BubbleGuidence.h"
#include "menus/PapawGoldsLayer.h"

#include <vector>

namespace contentcheck {

/// What the code needs of a widget found by name.
enum class WidgetKind {
    Any,
    AnyLabel,
    Panel,
    Button,
    ImageView,
    CheckBox,
    Slider,
    LoadingBar,
    AtlasLabel,
    TextLabel
};

struct WidgetName {
    const char* layout;
    const char* name;
    WidgetKind kind;
};

struct LayoutAnimationName {
    const char* layout;
    const char* animation;
};

/// A movement the code plays; mustEnd when the code waits for its movement event.
struct MovementRule {
    const char* name;
    bool mustEnd;
    const char* frameEvent; ///< a frame event it must hold, or null
};

struct FixedArmature {
    const char* file;
    const char* armature;
    std::vector<MovementRule> movements;
};

/// Pictures the code loads by a name written in the code.
inline const std::vector<const char*>& fixedPictures() {
    static const std::vector<const char*> names = {
        "photo/transmit1.png",
        "photo/top.png",
        "dot/zb_hong.png",
        "jug/jar_purple.png",
        "jug/jar_gold.png",
        "jug/jar_green.png",
        "jug/jar_purple_collide.png",
        "jug/jar_gold_collide.png",
        "jug/jar_green_collide.png",
        "photo/1.png",
        "photo/3.png",
        "photo/5.png",
        "photo/coins_reward/coins_reward_bottom.png",
        "photo/coins_reward/coins.png",
    };
    return names;
}

/// Sound names the code plays; each needs an open entry of the sound table.
inline const std::vector<const char*>& soundNames() {
    static const std::vector<const char*> names = {
        "bgm",       "btn",         "target",        "buy",           "shoot",         "selectprop",
        "5combo",    "collect",     "catsave",       "star_lighten",  "starbegin",     "complete",
        "eliminate", "noeliminate", "b_drop_green",  "b_hit_maoqiu1", "canhit",        "wallhit",
        "rock",      "lightning",   "fire_end",      "blackhole",     "bonus",         "gembreak",
        "bomb",      "fire",        "switch",        "lose",          "win",           "star1",
        "star2",     "star3",       "ui_open_chest", "b_drop_purple", "b_drop_yellow", "item_color",
    };
    return names;
}

inline const std::vector<WidgetName>& widgetNames() {
    using K = WidgetKind;
    static const std::vector<WidgetName> names = {
        {"UI/Game_UI.ExportJson", "main_progress_bar", K::LoadingBar},
        {"UI/Game_UI.ExportJson", "main_star1_2", K::ImageView},
        {"UI/Game_UI.ExportJson", "main_star2_2", K::ImageView},
        {"UI/Game_UI.ExportJson", "main_star3_2", K::ImageView},
        {"UI/Game_UI.ExportJson", "main_star1_1", K::Any},
        {"UI/Game_UI.ExportJson", "main_star2_1", K::Any},
        {"UI/Game_UI.ExportJson", "main_star3_1", K::Any},
        {"UI/Game_UI.ExportJson", "Image_40", K::Any},
        {"UI/Game_UI.ExportJson", "main_goal", K::Panel},
        {"UI/Game_UI.ExportJson", "main_goal_pic", K::ImageView},
        {"UI/Game_UI.ExportJson", "main_skill1_pic", K::Button},
        {"UI/Game_UI.ExportJson", "main_skill2_pic", K::Button},
        {"UI/Game_UI.ExportJson", "main_skill3_pic", K::Button},
        {"UI/Game_UI.ExportJson", "main_skill1num_pic", K::Any},
        {"UI/Game_UI.ExportJson", "main_skill2num_pic", K::Any},
        {"UI/Game_UI.ExportJson", "main_skill3num_pic", K::Any},
        {"UI/Game_UI.ExportJson", "main_skill1_num", K::AnyLabel},
        {"UI/Game_UI.ExportJson", "main_skill2_num", K::AnyLabel},
        {"UI/Game_UI.ExportJson", "main_skill3_num", K::AnyLabel},
        {"UI/Game_UI.ExportJson", "main_skill1_bt", K::Button},
        {"UI/Game_UI.ExportJson", "main_skill2_bt", K::Button},
        {"UI/Game_UI.ExportJson", "main_skill3_bt", K::Button},
        {"UI/Game_UI.ExportJson", "main_pause_bt", K::Button},
        {"UI/Game_UI.ExportJson", "main_score", K::AtlasLabel},
        {"UI/Game_UI.ExportJson", "AtlasLabel_num", K::AtlasLabel},
        {"UI/Game_UI.ExportJson", "add5_cornnumber", K::AtlasLabel},
        {"UI/Game_UI.ExportJson", "main_level_l", K::TextLabel},
        {"UI/Main_UI.ExportJson", "btn_play", K::Button},
        {"UI/Main_UI.ExportJson", "btn_like", K::Button},
        {"UI/Main_UI.ExportJson", "btn_share", K::Button},
        {"UI/Main_UI.ExportJson", "CheckBox_music", K::CheckBox},
        {"UI/Main_UI.ExportJson", "CheckBox_sound", K::CheckBox},
        {"UI/Level_UI.ExportJson", "AtlasLabel_coins", K::AtlasLabel},
        {"UI/Level_UI.ExportJson", "btn_back", K::Button},
        {"UI/Level_UI.ExportJson", "btn_coins", K::Button},
        {"UI/Level_UI.ExportJson", "btn_FreeCoins", K::Button},
        {"UI/Level_UI.ExportJson", "btn_add", K::Any},
        {"UI/Level_UI.ExportJson", "top_bar", K::Any},
        {"UI/Level_UI.ExportJson", "level_top", K::ImageView},
        {"UI/Prop_UI.ExportJson", "item_btn_close", K::Button},
        {"UI/Prop_UI.ExportJson", "btn_buy_1", K::Button},
        {"UI/Prop_UI.ExportJson", "btn_buy_3", K::Button},
        {"UI/Prop_UI.ExportJson", "btn_buy_9", K::Button},
        {"UI/Prop_UI.ExportJson", "btn_coins", K::Button},
        {"UI/Prop_UI.ExportJson", "btn_add", K::Any},
        {"UI/Prop_UI.ExportJson", "item_a", K::ImageView},
        {"UI/Prop_UI.ExportJson", "item_b", K::ImageView},
        {"UI/Prop_UI.ExportJson", "item_c", K::ImageView},
        {"UI/Prop_UI.ExportJson", "AtlasLabel_1", K::AtlasLabel},
        {"UI/Prop_UI.ExportJson", "AtlasLabel_3", K::AtlasLabel},
        {"UI/Prop_UI.ExportJson", "AtlasLabel_9", K::AtlasLabel},
        {"UI/Prop_UI.ExportJson", "AtlasLabel_coins", K::AtlasLabel},
        {"UI/Prop_UI.ExportJson", "item_text", K::TextLabel},
        {"UI/Paused_UI.ExportJson", "btn_menu", K::Button},
        {"UI/Paused_UI.ExportJson", "btn_restart", K::Button},
        {"UI/Paused_UI.ExportJson", "btn_resume", K::Button},
        {"UI/Paused_UI.ExportJson", "Slider_music", K::Slider},
        {"UI/Paused_UI.ExportJson", "Slider_sound", K::Slider},
        {"UI/Paused_UI.ExportJson", "paused_panel", K::Any},
        {"UI/Victory_UI.ExportJson", "btn_menu", K::Button},
        {"UI/Victory_UI.ExportJson", "btn_restart", K::Button},
        {"UI/Victory_UI.ExportJson", "btn_continue", K::Button},
        {"UI/Victory_UI.ExportJson", "win_1star", K::ImageView},
        {"UI/Victory_UI.ExportJson", "win_2star", K::ImageView},
        {"UI/Victory_UI.ExportJson", "win_3star", K::ImageView},
        {"UI/Victory_UI.ExportJson", "win_1star_2", K::Any},
        {"UI/Victory_UI.ExportJson", "win_2star_2", K::Any},
        {"UI/Victory_UI.ExportJson", "win_3star_2", K::Any},
        {"UI/Victory_UI.ExportJson", "win_panel", K::Any},
        {"UI/Victory_UI.ExportJson", "Panel_star", K::Any},
        {"UI/Victory_UI.ExportJson", "AtlasLabel_score", K::AtlasLabel},
        {"UI/Fail_UI.ExportJson", "btn_menu", K::Button},
        {"UI/Fail_UI.ExportJson", "btn_restart", K::Button},
        {"UI/Fail_UI.ExportJson", "lose_panel", K::Any},
        {"UI/Fail_UI.ExportJson", "AtlasLabel_score", K::AtlasLabel},
        {"UI/Revive_UI.ExportJson", "btn_free", K::Button},
        {"UI/Revive_UI.ExportJson", "btn_close", K::Button},
        {"UI/Revive_UI.ExportJson", "reborn_btn_buy", K::Button},
        {"UI/Revive_UI.ExportJson", "btn_coins", K::Button},
        {"UI/Revive_UI.ExportJson", "btn_add", K::Any},
        {"UI/Revive_UI.ExportJson", "AtlasLabel_coins", K::AtlasLabel},
        {"UI/Gift_UI.ExportJson", "btn_close", K::Button},
        {"UI/Gift_UI.ExportJson", "btn_ADplay", K::Button},
        {"UI/Gift_UI.ExportJson", "AtlasLabel_level", K::AtlasLabel},
        {"UI/Gift_UI.ExportJson", "gift_notice", K::TextLabel},
        {"UI/Gift_UI.ExportJson", "play_panel", K::Any},
        {"UI/FiveStar_UI.ExportJson", "btn_rate", K::Button},
        {"UI/FiveStar_UI.ExportJson", "btn_close", K::Button},
        {"UI/FiveStar_UI.ExportJson", "rate", K::TextLabel},
        {"UI/FiveStar_UI.ExportJson", "reborn", K::TextLabel},
        {"UI/VideoOffer_UI.ExportJson", "btn_free", K::Button},
        {"UI/VideoOffer_UI.ExportJson", "btn_offer", K::Button},
        {"UI/VideoOffer_UI.ExportJson", "btn_close", K::Button},
        {"UI/guidUi_1.json", "guid_notice", K::TextLabel},
        {"UI/guidUi_1.json", "guid_skip_pic", K::ImageView},
        {"UI/guidUi_1.json", "guid_main_pannel_pic", K::Any},
        {"UI/guidUi_1.json", "guid_finger_flag", K::Any},
        {"UI/guidUi_1.json", "guid_main_pannel", K::Panel},
        {"UI/guidUi_1.json", "guid_pannal_root", K::Any},
    };
    return names;
}

inline const std::vector<LayoutAnimationName>& layoutAnimations() {
    static const std::vector<LayoutAnimationName> names = {
        {"UI/Prop_UI.ExportJson", "Add"},
        {"UI/Prop_UI.ExportJson", "Remove"},
        {"UI/Paused_UI.ExportJson", "Add"},
        {"UI/Paused_UI.ExportJson", "Remove"},
        {"UI/Victory_UI.ExportJson", "Add"},
        {"UI/Victory_UI.ExportJson", "star"},
        {"UI/Victory_UI.ExportJson", "on"},
        {"UI/Victory_UI.ExportJson", "Remove"},
        {"UI/Fail_UI.ExportJson", "Add"},
        {"UI/Fail_UI.ExportJson", "Remove"},
        {"UI/VideoOffer_UI.ExportJson", "Add"},
        {"UI/VideoOffer_UI.ExportJson", "Remove"},
        {"UI/guidUi_1.json", "Add"},
        {"UI/guidUi_1.json", "Remove"},
    };
    return names;
}

/// Armatures made by a name written in the code, in their registered files.
inline const std::vector<FixedArmature>& fixedArmatures() {
    static const std::vector<FixedArmature> armatures = {
        {"zb_effect/zb_maoqiu_lan/zb_maoqiu_lan.ExportJson",
         "zb_maoqiu_lan",
         {{"zb_maoqiu_lan_Add", true, nullptr},
          {"zb_maoqiu_lan_Static", false, nullptr},
          {"zb_maoqiu_lan_Hit", true, nullptr},
          {"zb_maoqiu_lan_Remove", true, nullptr}}},
        {"zb_effect/zb_maoqiu_huang/zb_maoqiu_huang.ExportJson",
         "zb_maoqiu_huang",
         {{"zb_maoqiu_huang_Add", true, nullptr},
          {"zb_maoqiu_huang_Static", false, nullptr},
          {"zb_maoqiu_huang_Hit", true, nullptr},
          {"zb_maoqiu_huang_Remove", true, nullptr}}},
        {"zb_effect/zb_maoqiu_hong/zb_maoqiu_hong.ExportJson",
         "zb_maoqiu_hong",
         {{"zb_maoqiu_hong_Add", true, nullptr},
          {"zb_maoqiu_hong_Add02", true, nullptr},
          {"zb_maoqiu_hong_Static", false, nullptr},
          {"zb_maoqiu_hong_Hit", true, nullptr},
          {"zb_maoqiu_hong_Remove", true, nullptr}}},
        {"zb_effect/zb_fireball/zb_fireball.ExportJson",
         "zb_fireball",
         {{"zb_fireball_Round", false, nullptr},
          {"zb_fireball_Static", false, nullptr},
          {"zb_fireball_Moving", false, nullptr},
          {"zb_fireball_Remove", true, nullptr}}},
        {"zb_effect/zb_zhadan/zb_zhadan.ExportJson",
         "zb_zhadan",
         {{"zb_zhadan_Round", false, nullptr},
          {"zb_zhadan_Static", false, nullptr},
          {"zb_zhadan_Moving", false, nullptr},
          {"zb_zhadan_Remove", true, nullptr}}},
        {"zb_effect/zb_caiqiu/zb_caiqiu.ExportJson",
         "zb_caiqiu",
         {{"zb_caiqiu_Round", false, nullptr},
          {"zb_caiqiu_Static", false, nullptr},
          {"zb_caiqiu_Moving", false, nullptr},
          {"zb_caiqiu_Remove", true, nullptr}}},
        {"zb_effect/zb_tube/zb_tube.ExportJson", "zb_tube", {{"zb_tube_emit", false, nullptr}}},
        {"zb_effect/zb_shandianEnd/zb_shandianEnd.ExportJson",
         "zb_shandianEnd",
         {{"zb_shandianEnd_Add", true, nullptr}}},
        {"zb_effect/zb_glowEnd/zb_glowEnd.ExportJson",
         "zb_glowEnd",
         {{"zb_glowEnd_run", false, nullptr}}},
        {"zb_effect/zb_lightball/zb_lightball.ExportJson",
         "lightball",
         {{"lightball", true, nullptr}}},
        {PapawGoldsLayer::kArmatureFile, "zb_coin", {{"zb_coin_add", false, nullptr}}},
        {"zb_effect/zb_GoalStar/zb_GoalStar.ExportJson",
         "zb_GoalStar",
         {{"zb_goalStar_add", false, "to_fly"},
          {"zb_goalStar_fly", false, nullptr},
          {"zb_goalStar_get", false, nullptr}}},
        {"zb_effect/zb_win_star/zb_win_star.ExportJson",
         "zb_win_star",
         {{"zb_win_star_Light", false, nullptr}}},
        {BubbleGiftBox::kChestFile,
         BubbleGiftBox::kChestArmature,
         {{"zb_libaohe_Static", false, nullptr},
          {"zb_libaohe_Lizi", true, nullptr},
          {"zb_libaohe_Shuaxin", false, nullptr}}},
        {BubbleGuidence::kFingerArmatureFile,
         "zb_tutorialFinger",
         {{"zb_tutorialFinger_add", false, nullptr}}},
    };
    return armatures;
}

} // namespace contentcheck
