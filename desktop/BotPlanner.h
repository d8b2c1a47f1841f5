#pragma once
// The autoplay bot's choice of a shot. It sees the board as the dump shows
// it (cells with their types, covers and tiles, the scroll, the launcher,
// the goal) and tries a fan of aims: each is traced as the shot flies (a
// straight line folded at the side walls, stopping where the shot first
// touches a bubble or the ceiling), the landing cell is found as the game
// finds it (the nearest empty cell to the point of touch), and the result is
// judged by what bursts, what falls and what it does for the goal. The next
// bubble is judged too, so the bot swaps when that serves better. A shot
// meant to be wasted is the best of those that change nothing: nothing
// bursts or falls and the goal does not move.
//
// Pure: no engine state, no game objects. BotPlayer feeds it from the dump.

#include "board/GridHelpers.h"

#include <string>
#include <vector>

namespace desktop {

struct BotCell {
    int row = 0;
    int col = 0;
    std::string type;
    int category = 0; ///< the type table's rule category (0 ordinary ... 6 gem)
    bool covered = false;
    bool tile = false;
    int colour = 0; ///< a gem's colour number (the type table's colorNumber it takes), else 0
};

struct BotBoard {
    std::vector<BotCell> cells;
    float windowHeight = 1280.0f; ///< visible height, design units
    float scrollOffset = 0.0f;
    engine::Vec2 firingPosition{365.0f, 452.0f}; ///< board coordinates
    float playWidth = 720.0f;
    float topLimit = 1100.0f; ///< the aim guide's top: a finger stays below it
    std::string shooterType;
    int shooterCategory = 0;
    int shooterColour = 0; ///< the type table's colorNumber
    std::string nextType;  ///< "" when there is no next bubble
    int nextCategory = 0;
    int nextColour = 0;
    int goalKind = 0; ///< 0 tiles, 1 collect goalKey, 2 gems
    std::string goalKey;
    int goalTarget = 0; ///< 0 when unknown
    int goalCount = 0;
    std::vector<RowCol> openTiles; ///< tiles whose cell is empty: a shot there covers one again
};

struct BotShot {
    bool valid = false;
    bool swapFirst = false; ///< fire the next bubble: swap before aiming
    float angle = 0.0f;     ///< radians from +x, counter-clockwise
    engine::Vec2 aimPoint;  ///< board coordinates a finger lifts at
    RowCol landing;
    int bursts = 0;
    int drops = 0;
    int goal = 0;  ///< goal events it brings (negative: an open tile covered again)
    int alike = 0; ///< bubbles of its colour it joins when nothing bursts
    double value = 0.0;
    int bounces = 0; ///< walls the shot folds at on its way
};

/// Where a traced shot ends.
struct BotTrace {
    bool hitsField = false; ///< touched a bubble (else the ceiling)
    engine::Vec2 contact;   ///< the shot's centre at the touch
    RowCol landing;
    RowCol touched{-1, -1}; ///< the cell of the bubble touched first (hitsField)
    int bounces = 0;
};

/// Which aims of the fan a player considers. The precise bot takes every
/// aim and the first of the best; a person sees only paths with a wall or two
/// and aims at the middle of the range of aims that lands the shot where it is
/// meant to.
struct BotSight {
    int maxBounces = 6;
    bool aimAtMiddle = false;
};

class BotPlanner {
public:
    static constexpr float kShotRadius = 18.0f;
    static constexpr float kFieldRadius = 32.0f;
    static constexpr float kMinAimDegrees = 15.0f; ///< the launcher refuses flatter aims
    static constexpr int kAimSteps = 300;

    /// What a shot is for: the goal, or spending it while the goal stays where it is.
    enum class Intent { Win, Waste };

    explicit BotPlanner(const BotBoard& board);

    /// The best shot of the fan for the intent, with the current and (if
    /// any) the next bubble; aims within a hair of one in `refusedAngles`
    /// are left out (the launcher did not take them).
    BotShot plan(const std::vector<float>& refusedAngles = {}, Intent intent = Intent::Win,
                 const BotSight& sight = BotSight()) const;
    /// How a shot meant to be wasted rates: a shot that changes something
    /// (a burst, a fall, a goal event) always rates below one that does not.
    static double wasteValue(const BotShot& shot);
    /// Follows one aim from the firing position.
    BotTrace trace(float angle) const;
    /// Judges the shot of a bubble of this type landing in the cell. A shot
    /// that breaks a gem (it touched one of its own colour) lands nowhere: the
    /// gem and every bubble around it go instead.
    BotShot judge(const RowCol& landing, const std::string& type, int category,
                  const RowCol* brokenGem = nullptr) const;

    /// A finger position on the line of the aim, as far out as the board allows.
    engine::Vec2 aimPointFor(float angle) const;

private:
    const BotCell* at(int row, int col) const;
    /// A bubble whose burst counts for a collect or gem goal.
    bool isGoalItem(const BotCell& cell) const;
    bool occupied(int row, int col) const { return at(row, col) != nullptr; }
    engine::Vec2 centre(int row, int col) const;

    const BotBoard& m_board;
    std::vector<std::vector<int>> m_index; ///< [row][col] -> cell index, -1 when empty
};

} // namespace desktop
