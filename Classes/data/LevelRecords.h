#pragma once
// Records of a level file: the starting cells, the tiles and up objects under and
// over cells, and the keys shooter bubbles are drawn from. Plain values.

#include <string>

/// One cell of the starting field (an element of "bubble").
struct LEVELDATA {
    std::string key = "N"; ///< bubble type key
    int x = 0;             ///< grid row, 0 = top
    int y = 0;             ///< grid column
    int T = 0;             ///< kept with the cell, copied into the bubble
    int I = 0;             ///< copied into the bubble's type record
    int C = 0;             ///< colour index, copied into the bubble's type record
    std::string F = "N";   ///< up-object key covering the bubble; "N" for none
};

/// A tile under a cell (an element of "tile").
struct DOWNDATA {
    std::string key = "N"; ///< down table key
    int x = 0;             ///< grid row
    int y = 0;             ///< grid column
    int T = 0;             ///< kept
};

/// An up object listed by the level (an element of "sub"); kept, not built.
struct UPATA {
    std::string key = "N"; ///< up table key
    int x = 0;             ///< grid row
    int y = 0;             ///< grid column
    int T = 0;             ///< kept
};

/// A key new shooter bubbles may take (an element of "ObjChance").
struct ObjChance {
    std::string Key;   ///< bubble type key
    int P = 0;         ///< chance value as written; the draw gives every key equal weight
    bool seen = false; ///< scratch flag of the shooter's draw; never read from the file
};
