/*
 * Loads the level point table once and files a copy of each row under its map page, so a page
 * query returns a ready list while a level query scans the full table.
 */
#include "data/GuankaCSVData.h"

#include "data/DataPaths.h"
#include "data/RecordLookup.h"

GuankaCSVData* GuankaCSVData::m_LevelMapData = nullptr;

GuankaCSVData* GuankaCSVData::ShareLevelMapData() {
    if (!m_LevelMapData) {
        m_LevelMapData = new GuankaCSVData();
        m_LevelMapData->initData();
    }
    return m_LevelMapData;
}

void GuankaCSVData::destroyInstance() {
    delete m_LevelMapData;
    m_LevelMapData = nullptr;
}

void GuankaCSVData::initData() {
    if (m_csvFile) {
        return;
    }
    m_csvFile = HCSVFile::loadTable(content::levelPointFilePath(), userLevelData);
    for (const UserLevelData& row : userLevelData) {
        // Page 1 goes to index 0 and page 10 to index 9; a row with another page is kept only in
        // the full list.
        if (row.page >= 1 && row.page <= kPageCount) {
            pageLevelData[static_cast<size_t>(row.page - 1)].push_back(row);
        }
    }
}

std::vector<UserLevelData>& GuankaCSVData::GetMapLevelData(int page) {
    if (page < 1 || page > kPageCount) {
        // Cleared on each use because callers get a mutable reference and may have added rows to
        // it earlier.
        noPage.clear();
        return noPage;
    }
    return pageLevelData[static_cast<size_t>(page - 1)];
}

UserLevelData GuankaCSVData::GetUserLevelDataByID(int level) {
    return content::firstMatchOrLast(
        userLevelData, m_lookupScratch,
        [level](const UserLevelData& row) { return row.level == level; });
}
