#pragma once
// The three numbers that follow a level's goal and what their changes ask of
// the play layer. Goal events are registered when a goal bubble's removal
// starts (the win is certain from then on), fly-ins are counted when the goal
// picture leaves for the goal panel, and the shown count rises when a fly-in
// arrives (tile goals recount the uncovered tiles instead). A plain value;
// the play layer holds one per game and acts on the answers.

class GoalCounter {
public:
    /// What a change of the shown count asks for.
    enum class Next {
        Nothing,
        StartWin,       ///< the shown count reached the target: start the won-level sweep
        ResumeLoseFlow, ///< the last fly-in of a lost game arrived: run the lose flow now
    };

    GoalCounter() = default;
    GoalCounter(int goalKind, int goalTarget) : levelType(goalKind), target(goalTarget) {}

    /// A goal bubble's removal started.
    void registerEvent();
    /// A goal picture left for the goal panel.
    void flyInStarted() { ++_gain_goalnum; }
    /// The shown count changes by delta (never below 0).
    Next addGainGoalNumber(int delta);
    /// Tile goals: the shown count becomes the number of uncovered tiles.
    Next recountTiles(int uncovered);
    /// Tile goals: a shot landed on a tile and covers it again.
    Next popStarNumber();
    /// Either the fly-ins or the registered events reached the target.
    bool goalReached() const { return _gain_goalnum >= target || sign_gain_goal >= target; }
    /// The shown count reached the target.
    bool shownReached() const { return gain_goalnum >= target; }
    /// The game ran out of shots while fly-ins were still on their way.
    void holdLoseFlowForFlyIns() { used_gameover_but_goalarm_fly = true; }
    bool flyInsPending() const { return sign_gain_goal != gain_goalnum; }

    int levelType = -1;                         ///< 0 tiles, 1 collect, 2 gems, else nothing counts
    int target = 0;                             ///< the level's goal number
    int sign_gain_goal = 0;                     ///< goal events registered
    int _gain_goalnum = 0;                      ///< fly-ins started
    int gain_goalnum = 0;                       ///< the shown count; never below 0
    bool is_win = false;                        ///< the registered events reached the target
    bool game_win = false;                      ///< the won-level sweep was asked for
    bool used_gameover_but_goalarm_fly = false; ///< the lose flow waits for the fly-ins
};
