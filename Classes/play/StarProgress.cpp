/*
 * Turns a score into stars and a bar percent by comparing it with the same three thresholds.
 */
#include "play/StarProgress.h"

int StarProgress::starNum(int score) const {
    if (score >= star3) {
        return 3;
    }
    if (score >= star2) {
        return 2;
    }
    return score >= star1 ? 1 : 0;
}

namespace {

/// The share of one star's third between two thresholds; a zero-width step counts as full.
double thirdBetween(int score, int from, int to) {
    if (to <= from) {
        return 33.0;
    }
    return static_cast<double>(score - from) / static_cast<double>(to - from) * 100.0 * 0.33;
}

} // namespace

int StarProgress::progressPercent(int score) const {
    if (score < 0) {
        return 0;
    }
    // Stays at 100 when the score has passed all three thresholds. With thresholds 100, 200 and
    // 300, a score of 150 gives 16.5 + 33.0 = 49.5, returned as 49.
    double percent = 100.0;
    if (score < star1) {
        percent = thirdBetween(score, 0, star1);
    } else if (score < star2) {
        percent = thirdBetween(score, star1, star2) + 33.0;
    } else if (score < star3) {
        percent = thirdBetween(score, star2, star3) + 66.0;
    }
    if (percent < 0.0) {
        return 0;
    }
    return percent > 100.0 ? 100 : static_cast<int>(percent);
}
