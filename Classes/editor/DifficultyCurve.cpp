/*
 * Turns lists of played games into shot counts, star scores and a verdict on a measured win count.
 * calibrate() takes shots from one list through targetRate() and shotsFor(), and stars from two
 * others through starsFor(). offCurve() instead weighs a win count against the edges of band()
 * with binomial tails. The helpers that pick a value from a list differ in rounding and in how
 * they treat an empty list, so they are not interchangeable.
 */
#include "editor/DifficultyCurve.h"

#include "play/LoseOffer.h"

#include <algorithm>
#include <cmath>

namespace editor {

namespace {

// Binomial coefficients are exact up to this many tries (row 128's largest fits 128 bits).
constexpr int kExactRows = 128;
// C(128, 64) is about 2.4e37: far past 64 bits, but below the 3.4e38 limit of this type.
__extension__ typedef unsigned __int128 WideCount;

/// C(tries, k) for k in 0..tries as doubles, each the exact count correctly rounded.
std::vector<double> binomialRow(int tries) {
    std::vector<double> row(static_cast<size_t>(tries) + 1, 1.0);
    if (tries <= kExactRows) {
        std::vector<WideCount> exact(static_cast<size_t>(tries) + 1, 1);
        for (int n = 2; n <= tries; ++n) {
            // k runs downward so that entry k - 1 still belongs to the previous row. For n = 4, 1
            // 3 3 1 1 becomes 1 4 6 4 1.
            for (int k = n - 1; k >= 1; --k) {
                exact[static_cast<size_t>(k)] += exact[static_cast<size_t>(k) - 1];
            }
        }
        for (size_t k = 0; k < exact.size(); ++k) {
            row[k] = static_cast<double>(exact[k]);
        }
        return row;
    }
    // Longer runs than any measurement makes: close, not bit for bit.
    long double value = 1.0L;
    for (int k = 1; k <= tries; ++k) {
        // Multiplying before dividing keeps each step a whole number for as long as long double
        // can hold the product.
        value = value * static_cast<long double>(tries - k + 1) / static_cast<long double>(k);
        row[static_cast<size_t>(k)] = static_cast<double>(value);
    }
    return row;
}

// A p of exactly 0 or 1 works because pow(0, 0) is 1; a range with from above to sums to 0.
double binomialSum(int from, int to, int tries, double p) {
    const std::vector<double> row = binomialRow(tries);
    double sum = 0.0;
    for (int k = from; k <= to; ++k) {
        // Left to right, term by term: the same bits as the recorded verdicts.
        sum += row[static_cast<size_t>(k)] * std::pow(p, k) * std::pow(1.0 - p, tries - k);
    }
    return sum;
}

/// Rounded to the step, half to even, and at least one step.
int roundToStep(double value, int step = 500) {
    // With the default rounding mode 1250 is 2.5 steps and gives 1000, while 1750 is 3.5 steps and
    // gives 2000.
    const double steps = std::nearbyint(value / step);
    return static_cast<int>(std::max(static_cast<double>(step), steps * step));
}

// Nearest rank, without interpolation: share 0.5 of four values picks the second, 0.9 of ten the
// ninth. The list must not be empty; starsFor() makes sure of that by asking for three wins first.
int quantile(std::vector<int> values, double share) {
    std::sort(values.begin(), values.end());
    const int last = static_cast<int>(values.size()) - 1;
    const int at = static_cast<int>(std::ceil(share * static_cast<double>(values.size()))) - 1;
    return values[static_cast<size_t>(std::min(last, std::max(0, at)))];
}

/// The value a share of the way through the sorted values, to the nearest place.
int percentile(const std::vector<int>& sorted, double share) {
    if (sorted.empty()) {
        return 0;
    }
    const size_t last = sorted.size() - 1;
    // Adding 0.5 before truncating rounds to the nearest index: for five scores, 0.1 gives index 0
    // and 0.9 gives index 4.
    const auto at = static_cast<size_t>(share * static_cast<double>(last) + 0.5);
    return sorted[std::min(last, at)];
}

std::vector<int> wonScores(const std::vector<PlayedGame>& games) {
    std::vector<int> scores;
    for (const PlayedGame& game : games) {
        if (game.won) {
            scores.push_back(game.score);
        }
    }
    return scores;
}

} // namespace

int DifficultyCurve::reviveShots() {
    return LoseOffer::kReviveShots;
}

// A straight line in the level number: level 6 of 11 aims at 0.95 - 0.45 * 5 / 10 = 0.725. The
// early return also avoids dividing by zero for a single level.
double DifficultyCurve::targetRate(int number, int count) {
    if (count <= 1) {
        return kFirstRate;
    }
    return kFirstRate + (kLastRate - kFirstRate) * (number - 1) / static_cast<double>(count - 1);
}

RateBand DifficultyCurve::band(int number, int count) {
    const double target = targetRate(number, count);
    return {std::max(0.0, target - kBand), std::min(1.0, target + kBand)};
}

std::optional<int> DifficultyCurve::shotsFor(double rate, const std::vector<PlayedGame>& games) {
    if (games.empty()) {
        return std::nullopt;
    }
    std::vector<int> won;
    for (const PlayedGame& game : games) {
        if (game.won) {
            won.push_back(game.shots);
        }
    }
    std::sort(won.begin(), won.end());
    // Lost games count in the total, so they raise the wins needed. For 20 games at 0.95 that is
    // 19, and the answer is the 19th smallest shot count among the wins. The 1e-9 keeps rounding
    // noise just above a whole number from asking for one game more.
    const int wanted =
        std::max(1, static_cast<int>(std::ceil(rate * static_cast<double>(games.size()) - 1e-9)));
    if (static_cast<int>(won.size()) < wanted) {
        return std::nullopt;
    }
    return std::max(kFewestShots, std::min(kMostShots, won[static_cast<size_t>(wanted) - 1]));
}

double DifficultyCurve::winShare(int shots, const std::vector<PlayedGame>& games) {
    if (games.empty()) {
        return 0.0;
    }
    const auto enough = std::count_if(games.begin(), games.end(), [shots](const PlayedGame& game) {
        return game.won && game.shots <= shots;
    });
    return static_cast<double>(enough) / static_cast<double>(games.size());
}

std::optional<StarScores> DifficultyCurve::starsFor(int number,
                                                    const std::vector<PlayedGame>& casual,
                                                    const std::vector<PlayedGame>& precise) {
    const std::vector<int> casualWins = wonScores(casual);
    const std::vector<int> preciseWins = wonScores(precise);
    if (casualWins.size() < 3 || preciseWins.size() < 3) {
        return std::nullopt;
    }
    const int lowest = std::min(*std::min_element(casualWins.begin(), casualWins.end()),
                                *std::min_element(preciseWins.begin(), preciseWins.end()));
    StarScores stars;
    stars.star1 = roundToStep(0.5 * lowest);
    // With a casual median of 12000 and star1 at 4500, 11400 beats 6300 and rounds to 11500. Later
    // steps build on the rounded scores, not the raw ones.
    stars.star2 = roundToStep(std::max(0.95 * quantile(casualWins, 0.5), stars.star1 * 1.4));
    if (number <= kTeachingLevels) {
        const int preciseLowest = *std::min_element(preciseWins.begin(), preciseWins.end());
        stars.star3 = roundToStep(std::max(0.9 * preciseLowest, stars.star2 * 1.2));
    } else {
        stars.star3 = roundToStep(std::max({0.97 * quantile(preciseWins, 0.5),
                                            1.03 * quantile(casualWins, 0.9), stars.star2 * 1.2}));
    }
    return stars;
}

// The two results are independent: either can be empty while the other is set.
Calibration DifficultyCurve::calibrate(int number, int count, const std::vector<PlayedGame>& needs,
                                       const std::vector<PlayedGame>& casual,
                                       const std::vector<PlayedGame>& precise) {
    Calibration calibration;
    calibration.shots = shotsFor(targetRate(number, count), needs);
    calibration.stars = starsFor(number, casual, precise);
    return calibration;
}

double DifficultyCurve::binomialTailLow(int wins, int tries, double p) {
    // Capping wins at tries keeps the index inside the coefficient row.
    return binomialSum(0, std::min(wins, tries), tries, p);
}

double DifficultyCurve::binomialTailHigh(int wins, int tries, double p) {
    return binomialSum(std::max(0, wins), tries, tries, p);
}

CurveVerdict DifficultyCurve::offCurve(int number, int count, int wins, int tries) {
    if (tries <= 0) {
        return CurveVerdict::Inside;
    }
    const RateBand allowed = band(number, count);
    // Each tail is tested at the band edge most favourable to the level. At level 1 the low edge
    // is 0.80: 5 wins in 10 have a tail of about 0.033 and give TooHard, 6 have about 0.12 and
    // pass.
    if (binomialTailLow(wins, tries, allowed.low) < kFarOff) {
        return CurveVerdict::TooHard;
    }
    if (binomialTailHigh(wins, tries, allowed.high) < kFarOff) {
        return CurveVerdict::TooEasy;
    }
    return CurveVerdict::Inside;
}

GamesSummary DifficultyCurve::summarize(const std::vector<PlayedGame>& games) {
    GamesSummary summary;
    summary.games = static_cast<int>(games.size());
    std::vector<int> used;
    std::vector<int> scores;
    for (const PlayedGame& game : games) {
        if (game.won) {
            used.push_back(game.shots);
        }
        scores.push_back(game.score);
        // A star count outside 0 to 3 is left out, so starsReached can add up to less than games.
        if (game.stars >= 0 && game.stars <= 3) {
            ++summary.starsReached[static_cast<size_t>(game.stars)];
        }
    }
    std::sort(used.begin(), used.end());
    std::sort(scores.begin(), scores.end());
    summary.wins = static_cast<int>(used.size());
    if (!used.empty()) {
        // An even count takes the upper middle: the third of four wins, where quantile() would
        // take the second.
        summary.shotsMedian = used[used.size() / 2];
        summary.shotsWorst = used.back();
    }
    summary.scoreLow = percentile(scores, 0.1);
    summary.scoreMedian = percentile(scores, 0.5);
    summary.scoreHigh = percentile(scores, 0.9);
    return summary;
}

} // namespace editor
