/*
 * Raises a level's stored records and opens the following level.
 */
#include "play/LevelResult.h"

#include "progress/UserData.h"

void LevelResult::save(UserData& record, int level, int score, int stars, int maxLevel) {
    {
        UserData::SavedTogether together; // never the score without its stars or unlock
        if (record.GetLevelScore(level) < score) {
            record.SetLevelScore(level, score);
        }
        if (record.GetLevelStarNum(level) < stars) {
            record.SetLevelStarNum(level, stars);
        }
        // Replaying an older level unlocks nothing, nor does the last one: with maxLevel 50, level
        // 50 stops here.
        if (level == record.GetUnlockLevel() && level < maxLevel) {
            record.SetUnlockLevel(level + 1, false);
            record.SetUnlockLevel(level + 1, true);
        }
    }
    // Runs after the block has closed the grouped save.
    record.SaveLastGoodCopy();
}
