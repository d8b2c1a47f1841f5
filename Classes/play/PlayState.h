#pragma once
// The numbers of one game: its level, the shots left, the score and its combo
// multiplier, the goal, the star thresholds and the skill stocks. A plain
// value, a member of the play layer; the layer's display shows it and its
// end-of-game flow decides on it.

#include "play/GoalCounter.h"
#include "play/SkillChoice.h"
#include "play/StarProgress.h"

struct PlayState {
    int level = 0;
    int levelType = -1; ///< the goal's kind: 0 tiles, 1 collect, 2 gems
    int shotsLeft = 0;
    int score = 0;
    int scoreMultiplier = 0; ///< last combo count; 0 after a miss
    GoalCounter goal;
    StarProgress stars;
    SkillChoice skills;

    /// 0 to 3 stars for the current score.
    int starNum() const { return stars.starNum(score); }
};
