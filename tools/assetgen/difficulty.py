"""The difficulty curve, and each level's shots and star scores set from
measured games: the one place the calibration lives. tools/assetgen/levels.py
applies it when it writes the levels, scripts/prove-levels checks the levels
against the same curve and band, and a level editor can call calibrate() for
the level it holds.

The measure is the casual player (`bot casual`, docs/bot.md), a model of a
person's aim. Its first-try win rate should fall steadily from FIRST_RATE at
level 1 to LAST_RATE at the last level. A level's shots are the count at which
that share of the casual player's games (played with plenty of shots, so each
says how many it took) is won. The stars: one for every win (the game counts a
finished level without a star as lost), two for a typical casual win, three
for a precise player's typical win (`bot win`), above nearly all casual ones.

Games are dictionaries as scripts/prove-levels writes them: "outcome" ("won",
"lost" or "unfinished"), "shots" (fired), "score", "revived".
"""
import math

FIRST_RATE = 0.95
LAST_RATE = 0.50
# How far a level's true first-try win rate may stand from the curve.
BAND = 0.15
# A level fails the proof's check when its measured wins would come from a
# level inside the band less often than this (an exact binomial tail); so a
# run of few seeds flags only levels plainly off the curve.
FAR_OFF = 0.05
# The shots a revive adds (three for coins or a video, the game's rule).
REVIVE_SHOTS = 3
# The shots a level gets at most, and at least.
MOST_SHOTS = 60
FEWEST_SHOTS = 5


def target_rate(number, count):
    """The casual player's first-try win rate level `number` of `count` aims at."""
    if count <= 1:
        return FIRST_RATE
    return FIRST_RATE + (LAST_RATE - FIRST_RATE) * (number - 1) / float(count - 1)


def needed_shots(games):
    """Shots each game took to reach the goal, a game that never did as None."""
    return [g["shots"] if g["outcome"] == "won" else None for g in games]


def shots_for(rate, games):
    """The fewest shots with which at least `rate` of the games would have
    been won (each game measured with plenty of shots); None without games or
    when too many games were never won at all."""
    needs = needed_shots(games)
    if not needs:
        return None
    wanted = int(math.ceil(rate * len(needs) - 1e-9))
    won = sorted(n for n in needs if n is not None)
    if wanted < 1:
        wanted = 1
    if len(won) < wanted:
        return None
    return max(FEWEST_SHOTS, min(MOST_SHOTS, won[wanted - 1]))


def win_share(shots, games):
    """The share of the games that `shots` shots would have won."""
    needs = needed_shots(games)
    if not needs:
        return 0.0
    return sum(1 for n in needs if n is not None and n <= shots) / float(len(needs))


def _round(value, step=500):
    return int(max(step, round(value / step) * step))


def _quantile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, max(0, int(math.ceil(share * len(ordered))) - 1))]


# The first levels teach: a precise player earns three stars with every win.
TEACHING_LEVELS = 3


def stars_for(number, casual_games, precise_games):
    """Star scores from games played with the level's own shots: one star
    under every win, two at about the casual player's median win, three at
    the precise player's median win and above nine in ten casual wins (in
    the teaching levels, a little under the precise player's lowest win).
    None when there are too few wins to tell."""
    casual = [g["score"] for g in casual_games if g["outcome"] == "won"]
    precise = [g["score"] for g in precise_games if g["outcome"] == "won"]
    if len(casual) < 3 or len(precise) < 3:
        return None
    lowest = min(casual + precise)
    star1 = _round(0.5 * lowest)
    star2 = _round(max(0.95 * _quantile(casual, 0.5), star1 * 1.4))
    if number <= TEACHING_LEVELS:
        star3 = _round(max(0.9 * min(precise), star2 * 1.2))
    else:
        star3 = _round(max(0.97 * _quantile(precise, 0.5), 1.03 * _quantile(casual, 0.9),
                           star2 * 1.2))
    return star1, star2, star3


def calibrate(number, count, needs, casual_scores=None, precise_scores=None):
    """Shots and stars for level `number` of `count`: needs are the casual
    player's games with plenty of shots; casual_scores and precise_scores
    the two players' games with the level's shots (lists of games). Answers
    (shots or None, stars or None): None keeps what the design says."""
    shots = shots_for(target_rate(number, count), needs or [])
    stars = None
    if casual_scores and precise_scores:
        stars = stars_for(number, casual_scores, precise_scores)
    return shots, stars


# ---------------------------------------------------------------------------
# The proof's check.

def _binomial_tail_low(wins, tries, p):
    """P(X <= wins) for X ~ Binomial(tries, p)."""
    return sum(math.comb(tries, k) * p ** k * (1 - p) ** (tries - k) for k in range(wins + 1))


def _binomial_tail_high(wins, tries, p):
    """P(X >= wins)."""
    return sum(math.comb(tries, k) * p ** k * (1 - p) ** (tries - k)
               for k in range(wins, tries + 1))


def band(number, count):
    """The allowed band of the first-try win rate around the curve."""
    target = target_rate(number, count)
    return max(0.0, target - BAND), min(1.0, target + BAND)


def off_curve(number, count, wins, tries):
    """'low' or 'high' when `wins` of `tries` first tries are too few or too
    many for a level inside the band, else None."""
    if tries <= 0:
        return None
    low, high = band(number, count)
    if _binomial_tail_low(wins, tries, low) < FAR_OFF:
        return "low"
    if _binomial_tail_high(wins, tries, high) < FAR_OFF:
        return "high"
    return None
