#pragma once
// Holder of the level point table ("Doc_CSV/Point.csv"): one row per designed
// level, with its map page. The number of rows is the number of designed levels.
// Single instance: the first ShareLevelMapData() creates it and reads the table;
// destroyInstance() deletes it at shutdown. The instance owns its CSV reader.

#include "data/HCSVFile.h"
#include "data/UserLevelData.h"

#include <array>
#include <memory>
#include <vector>

class GuankaCSVData {
public:
    static constexpr int kPageCount = 10;

    static GuankaCSVData* ShareLevelMapData();
    /// Deletes the single instance; the next ShareLevelMapData() reads the table again.
    static void destroyInstance();

    /// Reads the table on the first call; later calls do nothing.
    void initData();
    /// Every row, in file order.
    std::vector<UserLevelData>& GetUserLevelData() { return userLevelData; }
    /// The rows of page 1 to 10, in file order; an empty list for any other page.
    std::vector<UserLevelData>& GetMapLevelData(int page);
    /// The row of the level; the last row when the level is not listed; zeros while the
    /// table is empty.
    UserLevelData GetUserLevelDataByID(int level);

private:
    GuankaCSVData() = default;
    GuankaCSVData(const GuankaCSVData&) = delete;
    GuankaCSVData& operator=(const GuankaCSVData&) = delete;

    std::vector<UserLevelData> userLevelData;
    std::array<std::vector<UserLevelData>, kPageCount> pageLevelData;
    std::vector<UserLevelData> noPage;   ///< answered for a page outside 1 to 10; stays empty
    std::unique_ptr<HCSVFile> m_csvFile; ///< null until initData has run
    UserLevelData m_lookupScratch{0, 0.0f, 0.0f, 0, 0};

    static GuankaCSVData* m_LevelMapData;
};
