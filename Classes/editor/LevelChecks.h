#pragma once
// The rules a level must keep to be played: every bubble hangs from the top row, every
// tile lies under a bubble, the goal asks for no more than the field holds, the chance
// list adds up and names colours that can be shot, the star scores rise, every key is
// in the type tables. One implementation: the editor checks as it draws, and the content
// generator checks every level it writes through `bubble --check-level`.

#include "editor/EditedLevel.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace editor {

/// The keys of the three type tables, with each bubble type's rules category.
struct TypeKeys {
    std::map<std::string, int> bubbleCategories; ///< bubble table key -> category
    std::set<std::string> covers;                ///< up table keys
    std::set<std::string> tiles;                 ///< down table keys
    /// Types shown in one of several colours (a gem), with how many: a cell of one
    /// needs its "C" in 1..count, or it has no picture.
    std::map<std::string, int> colourCounts;

    /// The keys of the game's loaded type tables (the loading step's initData).
    static TypeKeys fromGameTables();
};

/// One thing a level gets wrong; row and col name the cell, or are -1.
struct LevelProblem {
    int row = -1;
    int col = -1;
    std::string text; ///< "cell (2, 5): hangs from nothing", "goal: ..."

    bool operator==(const LevelProblem& other) const {
        return row == other.row && col == other.col && text == other.text;
    }
};

/// Every problem of the level, cells first in row order, then goal, chances, shots, stars.
std::vector<LevelProblem> checkLevel(const EditedLevel& level, const TypeKeys& keys);

/// The chance list adds up: its percentages make 100, or less by at most one for each
/// entry (equal shares rounded down: three colours at 33 each).
bool chancesAddUp(const std::vector<ObjChance>& chances);

/// Equal shares of 100 for every entry, rounded down (how the generator writes them).
void shareChancesEvenly(std::vector<ObjChance>& chances);

} // namespace editor
