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
