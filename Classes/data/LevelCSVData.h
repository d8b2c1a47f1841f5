#pragma once
// Holder of the level being shown or played, read from "Leveljson/Level_%d.json".
// The board, the rules and the play state read the public members directly after
// InitLveleData. A file that is missing or not a JSON object leaves the previous
// level in place, with a log line; cells and tiles outside the grid are dropped with
// a log line.
//
// Single instance, created on first use by getInstance(); destroyInstance()
// deletes it at shutdown.

#include "data/LevelRecords.h"

#include <string>
#include <vector>

class LevelCSVData {
public:
    static LevelCSVData* getInstance();
    /// Deletes the single instance; the next getInstance() makes an empty one.
    static void destroyInstance();

    /// Loads the file of level number level (from 1).
    void InitLveleData(int level);
    /// Loads a level from the text of a level file; fileName names it in log lines.
    /// Returns false, changing nothing but logging why, when the text is not a JSON object.
    bool loadLevelText(const std::string& text, const std::string& fileName);

    std::vector<LEVELDATA> bubbleCells; ///< "bubble": the starting field, in file order
    std::vector<DOWNDATA> tiles;        ///< "tile": one down object per entry
    std::vector<UPATA> subs;            ///< "sub": kept; nothing builds from it
    std::vector<ObjChance> objChances;  ///< "ObjChance": keys of shooter bubbles
    int star1 = 0;                      ///< "Star"/"star1": score for one star
    int star2 = 0;
    int star3 = 0;
    int levelType = 0;   ///< "LevelType"/"Type": 0 tiles, 1 collect, 2 gems, else none
    int goalNumber = 0;  ///< "LevelType"/"Number": goal events that win
    std::string goalKey; ///< "LevelType"/"Key"
    int ballNumber = 0;  ///< "BallNumber": shots at the start

private:
    LevelCSVData() = default;
    LevelCSVData(const LevelCSVData&) = delete;
    LevelCSVData& operator=(const LevelCSVData&) = delete;

    static LevelCSVData* m_instance;
};
