/*
 * Picks a shot with the planner, then turns its angle by a random error and traces where the
 * altered shot lands, all draws coming from one seeded generator.
 */
#include "CasualAim.h"

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {

constexpr double kPi = 3.14159265358979323846;

} // namespace

CasualAim::CasualAim(long seed) : m_random(static_cast<std::uint32_t>(seed) ^ 0x5eedca5u) {}

double CasualAim::uniform() {
    // The engine's output is the same everywhere; the standard distributions are not.
    return (static_cast<double>(m_random()) + 0.5) / 4294967296.0;
}

// Box-Muller transform: two uniform draws make one normal value. uniform() never gives 0, so the
// logarithm stays finite.
double CasualAim::normal() {
    const double radius = std::sqrt(-2.0 * std::log(uniform()));
    return radius * std::cos(2.0 * kPi * uniform());
}

CasualAim::Aimed CasualAim::choose(const BotBoard& board, const std::vector<float>& refusedAngles) {
    Aimed aimed;
    BotPlanner planner(board);
    BotSight sight;
    sight.maxBounces = uniform() < kBankShotChance ? 2 : 1;
    sight.aimAtMiddle = true;
    aimed.meant = planner.plan(refusedAngles, BotPlanner::Intent::Win, sight);
    if (!aimed.meant.valid) {
        return aimed;
    }
    const double low = BotPlanner::kMinAimDegrees * kPi / 180.0;
    // A normal draw of 2 turns the shot by 3 degrees; the clamp then keeps it off the flattest
    // angles on both sides.
    const double error = kAimErrorDegrees * kPi / 180.0 * normal();
    aimed.firedAngle = static_cast<float>(std::clamp(aimed.meant.angle + error, low, kPi - low));
    aimed.aimPoint = planner.aimPointFor(aimed.firedAngle);
    aimed.landing = planner.trace(aimed.firedAngle).landing;
    aimed.hit = aimed.landing == aimed.meant.landing;
    return aimed;
}

} // namespace desktop
