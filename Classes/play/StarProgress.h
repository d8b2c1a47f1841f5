#pragma once
// The three score thresholds of a level and what they mean for the display:
// the stars reached and the progress bar's percent, which gives each star a
// third of the bar. A plain value; the play layer holds one per game.

class StarProgress {
public:
    StarProgress() = default;
    StarProgress(int one, int two, int three) : star1(one), star2(two), star3(three) {}

    /// 0 to 3: the highest threshold the score reaches.
    int starNum(int score) const;
    /// 0 to 100, truncated: a third of the bar per star, linear between thresholds.
    int progressPercent(int score) const;

    int star1 = 0;
    int star2 = 0;
    int star3 = 0;
};
