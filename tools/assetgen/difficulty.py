"""The difficulty curve, and each level's shots and star scores set from
measured games. The calibration itself is the game's (editor/DifficultyCurve,
docs/level-proof.md says what it does); this module asks it through
`bubble --calibrate`. tools/assetgen/levels.py applies it when it writes the
levels, scripts/prove-levels checks the levels against the same curve and band.

Games are dictionaries as scripts/prove-levels writes them: "outcome" ("won",
"lost" or "unfinished"), "shots" (fired), "score". A tool that asks about many
levels asks once: calibrate_levels() and curve() take a whole run.

The curve's constants (FIRST_RATE, LAST_RATE, BAND, FAR_OFF, REVIVE_SHOTS,
MOST_SHOTS, FEWEST_SHOTS, TEACHING_LEVELS) are read from the game too.
"""
import json
import subprocess

import game_program

_program = None
_constants = None


def use_program(path):
    """Asks this game program instead of $BUBBLE_PROGRAM or the Release build."""
    global _program, _constants
    _program, _constants = path, None


def ask(questions):
    """The game's answers to a list of questions (desktop/CalibrationTool.h)."""
    global _constants
    program = _program or game_program.bubble_program()
    run = subprocess.run([program, "--calibrate"], input=json.dumps(questions),
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if run.returncode != 0:
        raise ValueError("%s --calibrate refused the questions: %s" % (program, run.stderr.strip()))
    answer = json.loads(run.stdout)
    _constants = answer["constants"]
    return answer["answers"]


def __getattr__(name):
    if name.lower() in ("first_rate", "last_rate", "band", "far_off", "revive_shots",
                        "most_shots", "fewest_shots", "teaching_levels") and name.isupper():
        if _constants is None:
            ask([])
        return _constants[name.lower()]
    raise AttributeError("module 'difficulty' has no attribute %r" % name)


def _stars(answer):
    return tuple(answer["stars"]) if answer["stars"] else None


def target_rate(number, count):
    """The casual player's first-try win rate level `number` of `count` aims at."""
    return ask([{"ask": "curve", "number": number, "count": count}])[0]["target"]


def band(number, count):
    """The allowed band of the first-try win rate around the curve."""
    return tuple(ask([{"ask": "curve", "number": number, "count": count}])[0]["band"])


def off_curve(number, count, wins, tries):
    """'low' or 'high' when `wins` of `tries` first tries are too few or too
    many for a level inside the band, else None."""
    return curve(count, [(number, wins, tries)])[number]["off_curve"]


def curve(count, levels):
    """{number: {"target", "band" (low, high), "off_curve"}} for levels of
    (number, wins, tries) or plain numbers (no verdict), in one call."""
    questions = []
    for level in levels:
        if isinstance(level, int):
            questions.append({"ask": "curve", "number": level, "count": count})
        else:
            number, wins, tries = level
            questions.append({"ask": "curve", "number": number, "count": count,
                              "wins": wins, "tries": tries})
    out = {}
    for question, answer in zip(questions, ask(questions)):
        out[question["number"]] = {"target": answer["target"], "band": tuple(answer["band"]),
                                   "off_curve": answer.get("off_curve")}
    return out


def shots_for(rate, games):
    """The fewest shots with which at least `rate` of the games would have
    been won (each game measured with plenty of shots); None without games or
    when too many games were never won at all."""
    return ask([{"ask": "shots_for", "rate": rate, "games": games}])[0]["shots"]


def win_share(shots, games):
    """The share of the games that `shots` shots would have won."""
    return ask([{"ask": "win_share", "shots": shots, "games": games}])[0]["share"]


def stars_for(number, casual_games, precise_games):
    """Star scores from both players' games with the level's own shots, or
    None when there are too few wins to tell."""
    return _stars(ask([{"ask": "stars_for", "number": number, "casual": casual_games,
                        "precise": precise_games}])[0])


def calibrate(number, count, needs, casual_scores=None, precise_scores=None):
    """Shots and stars for level `number` of `count`: needs are the casual
    player's games with plenty of shots; casual_scores and precise_scores
    the two players' games with the level's shots (lists of games). Answers
    (shots or None, stars or None): None keeps what the design says."""
    return calibrate_levels(count, [(number, needs, casual_scores, precise_scores)])[0]


def calibrate_levels(count, levels):
    """calibrate() for many levels of (number, needs, casual_scores,
    precise_scores) in one call: a list of (shots, stars)."""
    answers = ask([{"ask": "calibrate", "number": number, "count": count, "needs": needs or [],
                    "casual": casual or [], "precise": precise or []}
                   for number, needs, casual, precise in levels])
    return [(answer["shots"], _stars(answer)) for answer in answers]
