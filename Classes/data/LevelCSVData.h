#pragma once
// Holder of the level being shown or played, read from "Leveljson/Level_%d.json".
// The board, the rules and the play state read the public members directly after
// InitLveleData. A level that cannot be played (its file is missing, empty or not
// a JSON object, or it gives no shots or more than kMaxShots) is refused: logged
// once by file name, and the holder is left empty, so no other level stands in.
// Cells and tiles outside the grid are dropped with a log line.
//
// Single instance, created on first use by getInstance(); destroyInstance()
// deletes it at shutdown.

#include "data/LevelRecords.h"

#include <map>
#include <string>
#include <vector>

class LevelCSVData {
public:
    static LevelCSVData* getInstance();
    /// Deletes the single instance; the next getInstance() makes an empty one.
    static void destroyInstance();

    /// The most shots a level may give.
    static constexpr int kMaxShots = 9999;

    /// Loads the file of level number level (from 1); false, with the holder
    /// emptied, when the level cannot be played.
    bool InitLveleData(int level);
    /// Why level cannot be played, naming its file; empty when it can. Each
    /// level's file is read once per instance and a refusal is logged once.
    const std::string& levelProblem(int level);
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
    /// Back to the empty holder of a new instance.
    void clearLevel();

    std::map<int, std::string> m_problems; ///< level -> why it cannot be played ("" when it can)

    LevelCSVData(const LevelCSVData&) = delete;
    LevelCSVData& operator=(const LevelCSVData&) = delete;

    static LevelCSVData* m_instance;
};
