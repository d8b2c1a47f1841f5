#pragma once
// A level as the editor holds it: every member of a level file, in the records the
// game reads them into, so what the editor saves is what the game plays.
// Plain value: copied for undo, compared for "changed since saved".

#include "data/LevelRecords.h"

#include <string>
#include <vector>

namespace editor {

/// Goal kinds of "LevelType"/"Type".
enum GoalKind { kGoalTiles = 0, kGoalCollect = 1, kGoalGems = 2 };

struct EditedLevel {
    std::vector<ObjChance> chances; ///< "ObjChance", in file order
    std::vector<LEVELDATA> cells;   ///< "bubble", in file order (new cells in row order)
    std::vector<UPATA> subs;        ///< "sub", kept as read
    std::vector<DOWNDATA> tiles;    ///< "tile", in file order
    int star1 = 0;
    int star2 = 0;
    int star3 = 0;
    int goalKind = kGoalCollect;
    int goalNumber = 0;
    std::string goalKey;
    int shots = 0;

    /// The cell's record, or null when no bubble is listed there (the first of a cell
    /// listed twice).
    LEVELDATA* cellAt(int row, int col);
    const LEVELDATA* cellAt(int row, int col) const;
    DOWNDATA* tileAt(int row, int col);
    const DOWNDATA* tileAt(int row, int col) const;
    /// Rows the field reaches: one below the lowest bubble or tile (0 when empty).
    int rowCount() const;

    /// Puts a bubble into a cell (replacing its key and colour, keeping its cover), or
    /// adds one in row order.
    void placeBubble(int row, int col, const std::string& key, int colour);
    /// Lays a tile under a cell (replacing its key), or adds one in row order.
    void placeTile(int row, int col, const std::string& key);
    /// Covers the bubble of a cell; false when the cell has no bubble.
    bool placeCover(int row, int col, const std::string& key);
    /// Removes what lies on top at a cell: its cover, else its bubble, else its tile.
    /// False when the cell holds nothing.
    bool eraseTop(int row, int col);

    bool operator==(const EditedLevel& other) const;
    bool operator!=(const EditedLevel& other) const { return !(*this == other); }
};

/// Reads a level file's text with the game's own level reader. False (with the reader's
/// log line) when the text is not a level; fileName names it in log lines.
bool readLevelText(const std::string& text, const std::string& fileName, EditedLevel& out);

/// The level file's text, in the layout of the shipped files: members in their order,
/// one list element a line, so loading and saving a shipped level gives its bytes back.
std::string writeLevelText(const EditedLevel& level);

} // namespace editor
