#pragma once
// What a won game leaves in the player record: the level's best score and
// stars (each only ever rising) and, when the level was the highest unlocked
// one and more levels exist, the next level unlocked.

class UserData;

class LevelResult {
public:
    /// maxLevel is the number of configured levels.
    static void save(UserData& record, int level, int score, int stars, int maxLevel);
};
