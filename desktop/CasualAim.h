#pragma once
// The casual player's aim: what a person on a phone does with the shot in
// hand. It looks one shot ahead, as the precise bot does (this bubble and the
// next, whether to swap), but sees only straight paths and paths off one
// wall, and on a few turns a bank shot off two; it aims at the middle of the
// gap it wants, and its finger lifts a little off: the angle the shot leaves
// at is the meant one plus an error drawn from its own generator, seeded by
// the run's seed (the game's random numbers stay the game's, so a recording
// of a casual game replays like any other).

#include "BotPlanner.h"

#include <cstdint>
#include <random>
#include <vector>

namespace desktop {

class CasualAim {
public:
    /// Standard deviation of a person's aim, in degrees (docs/bot.md tells
    /// how it was chosen: from the hit rates it gives on straight and
    /// one-wall shots).
    static constexpr double kAimErrorDegrees = 1.5;
    /// The share of turns on which the player looks for a shot off two walls.
    static constexpr double kBankShotChance = 0.1;

    struct Aimed {
        BotShot meant;      ///< the shot the player wants (angle: the middle of its gap)
        float firedAngle{}; ///< the angle the shot leaves at
        engine::Vec2 aimPoint;
        RowCol landing;   ///< where the fired shot lands, by the planner's trace
        bool hit = false; ///< it lands where it was meant to
    };

    explicit CasualAim(long seed);

    /// The shot the player takes on this board; meant.valid is false when
    /// no aim is left (every one refused).
    Aimed choose(const BotBoard& board, const std::vector<float>& refusedAngles);

private:
    double uniform(); ///< in (0, 1)
    double normal();  ///< standard normal

    std::mt19937 m_random;
};

} // namespace desktop
