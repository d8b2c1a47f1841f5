"""The game's calibration (`bubble --calibrate`) against the Python one it
replaces, on every recorded game of the shipped levels and on every count of
first tries a proof can make."""
import json
import os
import subprocess
import sys
import unittest

ROOT = os.environ.get("BUBBLE_SOURCE_ROOT",
                      os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "assetgen"))
import difficulty  # noqa: E402

CALIBRATION = os.path.join(ROOT, "tools", "assetgen", "calibration")


def recorded(name):
    with open(os.path.join(CALIBRATION, name + ".json")) as file:
        return {int(level): entry["games"] for level, entry in json.load(file).items()}


def ask(questions):
    run = subprocess.run([os.environ["BUBBLE_PROGRAM"], "--calibrate"],
                         input=json.dumps(questions), stdout=subprocess.PIPE, text=True,
                         check=True)
    return json.loads(run.stdout)["answers"]


class SameAsPythonTest(unittest.TestCase):
    def test_every_recorded_level(self):
        needs, casual, precise = (recorded("casual-needs"), recorded("casual-scores"),
                                  recorded("precise-scores"))
        count = len(needs)
        cases = []
        for level in sorted(needs):
            # The whole record, and a short run's first games.
            cases.append((level, needs[level], casual[level], precise[level]))
            cases.append((level, needs[level][:7], casual[level][:4], precise[level][:3]))
        answers = ask([{"ask": "calibrate", "number": n, "count": count, "needs": a,
                        "casual": b, "precise": c} for n, a, b, c in cases])
        for (number, a, b, c), answer in zip(cases, answers):
            shots, stars = difficulty.calibrate(number, count, a, b, c)
            self.assertEqual((answer["shots"], answer["stars"]),
                             (shots, list(stars) if stars else None), number)

    def test_every_count_of_first_tries(self):
        cases = [(n, count, wins, tries) for count in (1, 37, 100) for n in range(1, count + 1)
                 for tries in list(range(0, 13)) + [24, 30] for wins in range(tries + 1)]
        answers = ask([{"ask": "curve", "number": n, "count": c, "wins": w, "tries": t}
                       for n, c, w, t in cases])
        for (number, count, wins, tries), answer in zip(cases, answers):
            self.assertEqual(answer["target"], difficulty.target_rate(number, count))
            self.assertEqual(tuple(answer["band"]), difficulty.band(number, count))
            self.assertEqual(answer["off_curve"], difficulty.off_curve(number, count, wins, tries),
                             (number, count, wins, tries))


if __name__ == "__main__":
    unittest.main()
