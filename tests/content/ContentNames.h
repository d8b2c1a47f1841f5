#pragma once
// The pictures and sounds the game's code asks for by a literal that no header
// of the game lists: the content check's own table of them. Widget, layout
// animation and movement names, layout paths, picture constants, data paths and
// the queued sound file are read from the code's own tables in ContentCheck.cpp.

#include <vector>

namespace contentcheck {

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

} // namespace contentcheck
