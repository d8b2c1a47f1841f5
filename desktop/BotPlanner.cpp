#include "BotPlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>
#include <utility>

namespace desktop {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kMaxBounces = 6; ///< as many as a trace follows
/// How far out along the chosen line the finger lifts at most; any point on
/// the line fires the same way, and far out keeps it clear of the launcher's
/// buttons and above the fire threshold.
constexpr float kAimDistance = 600.0f;
/// Aims this close to one the launcher refused count as refused too.
constexpr float kRefusedSpread = 0.02f;

/// Category of the ordinary colours, the only ones that match by type.
constexpr int kOrdinary = 0;
constexpr int kGem = 6;
/// Cats burst in place when they lose their hold instead of falling.
constexpr int kBurstsWhenLoose = 5;

} // namespace

BotPlanner::BotPlanner(const BotBoard& board)
    : m_board(board), m_index(kGridRows, std::vector<int>(kGridColumns, -1)) {
    for (size_t i = 0; i < board.cells.size(); ++i) {
        const BotCell& cell = board.cells[i];
        if (IsValidPos(cell.row, cell.col)) {
            m_index[cell.row][cell.col] = static_cast<int>(i);
        }
    }
}

bool BotPlanner::isGoalItem(const BotCell& cell) const {
    return (m_board.goalKind == 1 && cell.type == m_board.goalKey) ||
           (m_board.goalKind == 2 && cell.category == kGem);
}

const BotCell* BotPlanner::at(int row, int col) const {
    if (!IsValidPos(row, col)) {
        return nullptr;
    }
    int index = m_index[row][col];
    return index < 0 ? nullptr : &m_board.cells[index];
}

engine::Vec2 BotPlanner::centre(int row, int col) const {
    return CellCentre(row, col, m_board.windowHeight, m_board.scrollOffset);
}

BotTrace BotPlanner::trace(float angle) const {
    BotTrace result;
    const float leftFold = kShotRadius;
    const float rightFold = m_board.playWidth - kShotRadius;
    const float ceiling = m_board.windowHeight + m_board.scrollOffset - kShotRadius;
    const float reach = kShotRadius + kFieldRadius;
    engine::Vec2 point = m_board.firingPosition;
    engine::Vec2 direction(std::cos(angle), std::sin(angle));
    for (int bounce = 0; bounce <= kMaxBounces; ++bounce) {
        // The nearest of: a bubble touched, a wall, the ceiling.
        float best = std::numeric_limits<float>::max();
        bool field = false;
        RowCol nearest{-1, -1};
        for (const BotCell& cell : m_board.cells) {
            engine::Vec2 toCell = centre(cell.row, cell.col) - point;
            float along = toCell.x * direction.x + toCell.y * direction.y;
            if (along <= 0.0f) {
                continue;
            }
            float across2 = toCell.x * toCell.x + toCell.y * toCell.y - along * along;
            if (across2 >= reach * reach) {
                continue;
            }
            float t = along - std::sqrt(reach * reach - across2);
            if (t >= 0.0f && t < best) {
                best = t;
                field = true;
                nearest = RowCol{cell.row, cell.col};
            }
        }
        float wall = std::numeric_limits<float>::max();
        if (direction.x > 1e-6f) {
            wall = (rightFold - point.x) / direction.x;
        } else if (direction.x < -1e-6f) {
            wall = (leftFold - point.x) / direction.x;
        }
        float top = direction.y > 1e-6f ? (ceiling - point.y) / direction.y
                                        : std::numeric_limits<float>::max();
        if (field && best <= wall && best <= top) {
            result.hitsField = true;
            result.touched = nearest;
            result.contact = point + direction * best;
            break;
        }
        if (top <= wall) {
            result.contact = point + direction * top;
            break;
        }
        point = point + direction * wall;
        direction.x = -direction.x;
        result.bounces = bounce + 1;
        result.contact = point;
    }
    // The game truncates the flying bubble's position before it looks for the cell.
    const float x = std::trunc(result.contact.x);
    const float y = std::trunc(result.contact.y);
    result.landing = NearestEmptyCell(x, y, m_board.windowHeight, m_board.scrollOffset,
                                      [this](int row, int col) { return !occupied(row, col); });
    return result;
}

BotShot BotPlanner::judge(const RowCol& landing, const std::string& type, int category,
                          const RowCol* brokenGem) const {
    BotShot shot;
    shot.landing = landing;
    const bool placed = brokenGem == nullptr; // a shot that breaks a gem goes with it
    // The board after the shot: every cell's state, the shot in its cell.
    std::vector<std::vector<char>> removed(kGridRows, std::vector<char>(kGridColumns, 0));
    auto typeAt = [&](int row, int col) -> const std::string* {
        if (placed && row == landing.row && col == landing.col) {
            return &type;
        }
        const BotCell* cell = at(row, col);
        return cell ? &cell->type : nullptr;
    };
    auto matches = [&](int row, int col) {
        if (row == landing.row && col == landing.col) {
            return true;
        }
        const BotCell* cell = at(row, col);
        return cell && !cell->covered && cell->category == kOrdinary && cell->type == type;
    };

    std::vector<RowCol> group;
    int goal = 0;
    int lostGoalItems = 0;
    if (brokenGem) {
        // The gem and everything around it burst.
        std::vector<RowCol> around;
        GetAround(brokenGem->row, brokenGem->col, around);
        around.push_back(*brokenGem);
        for (const RowCol& cell : around) {
            const BotCell* there = at(cell.row, cell.col);
            if (!there) {
                continue;
            }
            removed[cell.row][cell.col] = 1;
            ++shot.bursts;
            if ((m_board.goalKind == 0 && there->tile) ||
                (m_board.goalKind == 1 && there->type == m_board.goalKey) ||
                (m_board.goalKind == 2 && there->category == kGem)) {
                ++goal;
            }
        }
    } else if (category == kOrdinary) {
        std::vector<RowCol> open{landing};
        std::vector<std::vector<char>> seen(kGridRows, std::vector<char>(kGridColumns, 0));
        seen[landing.row][landing.col] = 1;
        while (!open.empty()) {
            RowCol cell = open.back();
            open.pop_back();
            group.push_back(cell);
            std::vector<RowCol> around;
            GetAround(cell.row, cell.col, around);
            for (const RowCol& next : around) {
                if (!seen[next.row][next.col] && matches(next.row, next.col)) {
                    seen[next.row][next.col] = 1;
                    open.push_back(next);
                }
            }
        }
    }
    if (group.size() >= 3) {
        shot.bursts = static_cast<int>(group.size());
        for (const RowCol& cell : group) {
            removed[cell.row][cell.col] = 1;
            const BotCell* there = at(cell.row, cell.col);
            if (m_board.goalKind == 0 && there && there->tile) {
                ++goal;
            }
            if (m_board.goalKind == 1 && *typeAt(cell.row, cell.col) == m_board.goalKey) {
                ++goal;
            }
        }
    }
    // What still hangs from row 0 after the burst; the rest falls.
    std::vector<std::vector<char>> held(kGridRows, std::vector<char>(kGridColumns, 0));
    std::vector<RowCol> open;
    auto standing = [&](int row, int col) {
        return typeAt(row, col) != nullptr && !removed[row][col];
    };
    for (int col = 0; col < GridColumnsInRow(0); ++col) {
        if (standing(0, col)) {
            held[0][col] = 1;
            open.push_back({0, col});
        }
    }
    while (!open.empty()) {
        RowCol cell = open.back();
        open.pop_back();
        std::vector<RowCol> around;
        GetAround(cell.row, cell.col, around);
        for (const RowCol& next : around) {
            if (!held[next.row][next.col] && standing(next.row, next.col)) {
                held[next.row][next.col] = 1;
                open.push_back(next);
            }
        }
    }
    for (const BotCell& cell : m_board.cells) {
        if (removed[cell.row][cell.col] || held[cell.row][cell.col]) {
            continue;
        }
        ++shot.drops;
        if (isGoalItem(cell)) {
            // Only a burst counts. A cat bursts where it loses its hold; any
            // other goal bubble that falls is lost to the goal.
            if (cell.category == kBurstsWhenLoose) {
                ++goal;
            } else {
                ++lostGoalItems;
            }
        }
        if (m_board.goalKind == 0 && cell.tile) {
            ++goal;
        }
    }

    if (m_board.goalKind == 0 && placed &&
        std::find(m_board.openTiles.begin(), m_board.openTiles.end(), landing) !=
            m_board.openTiles.end() &&
        shot.bursts == 0) {
        --goal; // the shot stays on an uncovered tile and covers it again
    }
    shot.goal = goal;
    double value = shot.bursts * 10.0 + shot.drops * 14.0 + goal * 60.0;
    if (shot.bursts == 0) {
        // Nothing bursts: build towards a group, and keep the field high.
        const int alike = static_cast<int>(group.size()) - 1; // -1: not a colour that groups
        shot.alike = std::max(0, alike);
        value = alike * 6.0 - 8.0 - landing.row * 0.2 + goal * 60.0;
    }
    if (lostGoalItems > 0) {
        // Collected colours and gems count only when they burst: dropping them
        // spends the field's supply, and once the field holds fewer than the
        // goal still needs, the level cannot be won from it.
        const int need = m_board.goalTarget - m_board.goalCount;
        int supply = 0;
        for (const BotCell& cell : m_board.cells) {
            supply += isGoalItem(cell) ? 1 : 0;
        }
        // A burst moves items from the supply to the count; a fall only takes them away.
        const int shortBefore = std::max(0, need - supply);
        const int shortAfter = std::max(0, need - supply + lostGoalItems);
        value -= lostGoalItems * 4.0 + (shortAfter - shortBefore) * 80.0;
    }
    shot.value = value;
    shot.valid = true;
    return shot;
}

engine::Vec2 BotPlanner::aimPointFor(float angle) const {
    const engine::Vec2 direction(std::cos(angle), std::sin(angle));
    const engine::Vec2& from = m_board.firingPosition;
    float reach = kAimDistance;
    if (direction.y > 1e-6f) {
        reach = std::min(reach, (m_board.topLimit - 20.0f - from.y) / direction.y);
    }
    if (direction.x > 1e-6f) {
        reach = std::min(reach, (m_board.playWidth - 10.0f - from.x) / direction.x);
    } else if (direction.x < -1e-6f) {
        reach = std::min(reach, (10.0f - from.x) / direction.x);
    }
    return from + direction * std::max(reach, 0.0f);
}

double BotPlanner::wasteValue(const BotShot& shot) {
    // Among harmless shots the judged value still holds: building pairs and
    // keeping the field high leaves the most for the shots after.
    const int changes = shot.bursts + shot.drops + std::max(shot.goal, 0);
    return changes == 0 ? shot.value : shot.value - 1000.0 * (1 + changes);
}

BotShot BotPlanner::plan(const std::vector<float>& refusedAngles, Intent intent,
                         const BotSight& sight) const {
    BotShot best;
    int bestStep = -1;
    // Per aim step, the cell (and gem) it ends at; unseen aims end nowhere.
    using Ending = std::tuple<int, int, int, int>;
    const Ending nowhere{-1, -1, -1, -1};
    std::vector<Ending> stepEnding(kAimSteps + 1, nowhere);
    struct Candidate {
        const std::string* type;
        int category;
        int colour;
        bool swap;
        int following; ///< the colour of the bubble fired after this one, 0 when unknown
    };
    std::vector<Candidate> candidates{{&m_board.shooterType, m_board.shooterCategory,
                                       m_board.shooterColour, false, m_board.nextColour}};
    if (!m_board.nextType.empty() && m_board.nextType != m_board.shooterType) {
        candidates.push_back({&m_board.nextType, m_board.nextCategory, m_board.nextColour, true,
                              m_board.shooterColour});
    }
    const double low = kMinAimDegrees * kPi / 180.0;
    const double high = kPi - low;
    // Many aims end in the same cell: judge each cell (and gem touched) once per bubble.
    std::map<std::tuple<int, int, int, int>, std::vector<BotShot>> judged;
    for (int step = 0; step <= kAimSteps; ++step) {
        const float angle = static_cast<float>(low + (high - low) * step / kAimSteps);
        bool refused =
            std::any_of(refusedAngles.begin(), refusedAngles.end(),
                        [angle](float other) { return std::fabs(other - angle) < kRefusedSpread; });
        if (refused) {
            continue;
        }
        BotTrace path = trace(angle);
        if (occupied(path.landing.row, path.landing.col) || path.bounces > sight.maxBounces) {
            continue; // a full grid, or a path the player does not see
        }
        const BotCell* gem = path.hitsField ? at(path.touched.row, path.touched.col) : nullptr;
        if (gem && gem->category != kGem) {
            gem = nullptr;
        }
        auto key = std::make_tuple(path.landing.row, path.landing.col, gem ? gem->row : -1,
                                   gem ? gem->col : -1);
        auto found = judged.find(key);
        if (found == judged.end()) {
            std::vector<BotShot> shots;
            for (const Candidate& candidate : candidates) {
                if (gem && candidate.colour != 0 && candidate.colour == gem->colour) {
                    shots.push_back(
                        judge(path.landing, *candidate.type, candidate.category, &path.touched));
                    continue;
                }
                BotShot shot = judge(path.landing, *candidate.type, candidate.category);
                if (gem && m_board.goalKind == 2 && candidate.colour != 0 &&
                    candidate.following == candidate.colour) {
                    shot.value += 30.0; // the gem takes a colour the next shot can break it with
                }
                shots.push_back(shot);
            }
            found = judged.emplace(key, std::move(shots)).first;
        }
        stepEnding[step] = key;
        for (size_t i = 0; i < candidates.size(); ++i) {
            const Candidate& candidate = candidates[i];
            BotShot shot = found->second[i];
            if (intent == Intent::Waste) {
                shot.value = wasteValue(shot);
            }
            // A swap costs nothing but time; prefer the current bubble on a tie.
            if (candidate.swap) {
                shot.value -= 0.5;
            }
            if (!best.valid || shot.value > best.value) {
                shot.swapFirst = candidate.swap;
                shot.angle = angle;
                shot.bounces = path.bounces;
                best = shot;
                bestStep = step;
            }
        }
    }
    if (best.valid && sight.aimAtMiddle) {
        // The aims that end the same way as the best lie side by side: take
        // the middle of that run, as a person aims at the middle of a gap.
        int first = bestStep, last = bestStep;
        while (first > 0 && stepEnding[first - 1] == stepEnding[bestStep]) {
            --first;
        }
        while (last < kAimSteps && stepEnding[last + 1] == stepEnding[bestStep]) {
            ++last;
        }
        best.angle = static_cast<float>(low + (high - low) * ((first + last) / 2) / kAimSteps);
    }
    if (best.valid) {
        best.aimPoint = aimPointFor(best.angle);
    }
    return best;
}

} // namespace desktop
