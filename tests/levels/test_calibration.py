"""The game's calibration, as the content tools ask it (difficulty.py through
`bubble --calibrate`), gives what the Python calibration it replaced gave.

fixtures/calibration.json was recorded once from that Python implementation,
before the game held the calibration: shots and stars for the recorded games
of 24 shipped levels (their whole record and a short run's first games; the
games are in the file, as [outcome letter, shots, score]), and the target,
band and verdict of every level of 1, 37 and 100 for every count of wins of 0
to 12, 24 and 30 first tries."""
import json
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.environ.get("BUBBLE_SOURCE_ROOT", os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "assetgen"))
import difficulty  # noqa: E402

with open(os.path.join(HERE, "fixtures", "calibration.json")) as recorded_file:
    RECORDED = json.load(recorded_file)
OUTCOMES = {"w": "won", "l": "lost", "u": "unfinished"}
VERDICTS = {".": None, "l": "low", "h": "high"}


def games(short):
    return [{"outcome": OUTCOMES[o], "shots": shots, "score": score} for o, shots, score in short]


class SameAsRecordedTest(unittest.TestCase):
    def test_shots_and_stars_of_recorded_games(self):
        cases = RECORDED["calibrate"]
        answers = difficulty.calibrate_levels(RECORDED["count"], [
            (c["number"], games(c["needs"]), games(c["casual"]), games(c["precise"]))
            for c in cases])
        self.assertEqual(len(answers), len(cases))
        for case, (shots, stars) in zip(cases, answers):
            self.assertEqual((shots, list(stars) if stars else None),
                             (case["shots"], case["stars"]), case["number"])

    def test_targets_bands_and_verdicts(self):
        tries = RECORDED["tries"]
        for count, rows in RECORDED["curve"].items():
            asked = [(int(n), wins, t, VERDICTS[verdicts[wins]], row)
                     for n, row in rows.items()
                     for t, verdicts in zip(tries, row["verdicts"]) for wins in range(t + 1)]
            answers = difficulty.ask([{"ask": "curve", "number": n, "count": int(count),
                                       "wins": wins, "tries": t} for n, wins, t, _, _ in asked])
            self.assertEqual(len(answers), len(asked))
            for (n, wins, t, verdict, row), answer in zip(asked, answers):
                self.assertEqual((answer["target"], answer["band"], answer["off_curve"]),
                                 (row["target"], row["band"], verdict), (count, n, wins, t))


if __name__ == "__main__":
    unittest.main()
