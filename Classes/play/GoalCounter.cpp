/*
 * Keeps the goal counts and turns their changes into an answer that the caller must act on.
 */
#include "play/GoalCounter.h"

void GoalCounter::registerEvent() {
    ++sign_gain_goal;
    if (sign_gain_goal == target) {
        is_win = true;
    }
}

GoalCounter::Next GoalCounter::addGainGoalNumber(int delta) {
    gain_goalnum += delta;
    if (gain_goalnum < 0) {
        gain_goalnum = 0;
    }
    // Checked before the win, so a held lose flow is answered first. With 3 fly-ins started and 2
    // shown, a delta of 1 releases it.
    if (used_gameover_but_goalarm_fly && gain_goalnum == _gain_goalnum) {
        used_gameover_but_goalarm_fly = false;
        return Next::ResumeLoseFlow;
    }
    if (gain_goalnum < target || game_win) {
        return Next::Nothing;
    }
    game_win = true;
    return Next::StartWin;
}

GoalCounter::Next GoalCounter::recountTiles(int uncovered) {
    if (levelType != 0) {
        return Next::Nothing;
    }
    gain_goalnum = uncovered;
    // A delta of 0 only runs the checks on the new count.
    return addGainGoalNumber(0);
}

GoalCounter::Next GoalCounter::popStarNumber() {
    if (levelType != 0) {
        return Next::Nothing;
    }
    if (sign_gain_goal > 0) {
        --sign_gain_goal;
    }
    if (_gain_goalnum > 0) {
        --_gain_goalnum;
    }
    return addGainGoalNumber(-1);
}
