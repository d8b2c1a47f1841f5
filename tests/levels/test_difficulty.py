"""The difficulty curve, the calibration of shots and stars, and the level
proof's check that fails when a level leaves the band: the game's calibration
(`bubble --calibrate`, $BUBBLE_PROGRAM) as the content tools reach it."""
import json
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

ROOT = os.environ.get("BUBBLE_SOURCE_ROOT",
                      os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "assetgen"))
import difficulty  # noqa: E402


def game(outcome, shots, score=10000):
    return {"outcome": outcome, "shots": shots, "score": score, "revived": False}


class CurveTest(unittest.TestCase):
    def test_falls_from_the_first_rate_to_the_last(self):
        self.assertAlmostEqual(difficulty.target_rate(1, 100), difficulty.FIRST_RATE)
        self.assertAlmostEqual(difficulty.target_rate(100, 100), difficulty.LAST_RATE)
        rates = [difficulty.target_rate(n, 100) for n in range(1, 101)]
        self.assertTrue(all(a > b for a, b in zip(rates, rates[1:])))
        low, high = difficulty.band(100, 100)
        self.assertAlmostEqual(high - low, 2 * difficulty.BAND)
        self.assertEqual(difficulty.band(1, 100)[1], 1.0, "a rate stays a rate")


class ShotsTest(unittest.TestCase):
    # Twenty games with plenty of shots: 2 never reached the goal.
    GAMES = [game("won", n) for n in (4, 5, 6, 6, 7, 8, 8, 9, 10, 10,
                                      11, 12, 12, 13, 14, 15, 17, 20)] + [game("lost", 99)] * 2

    def test_the_fewest_shots_that_win_the_share(self):
        self.assertEqual(difficulty.shots_for(0.5, self.GAMES), 10)
        self.assertEqual(difficulty.shots_for(0.9, self.GAMES), 20)
        self.assertAlmostEqual(difficulty.win_share(10, self.GAMES), 0.5)
        # More than the games that ever won: the measurement cannot tell.
        self.assertIsNone(difficulty.shots_for(0.95, self.GAMES))
        self.assertIsNone(difficulty.shots_for(0.5, []))

    def test_shots_stay_within_their_limits(self):
        quick = [game("won", 1)] * 10
        self.assertEqual(difficulty.shots_for(0.9, quick), difficulty.FEWEST_SHOTS)
        slow = [game("won", 90)] * 10
        self.assertEqual(difficulty.shots_for(0.9, slow), difficulty.MOST_SHOTS)


class StarsTest(unittest.TestCase):
    def test_one_star_for_every_win_three_for_a_precise_player(self):
        casual = [game("won", 10, s) for s in (8000, 9000, 10000, 11000, 12000, 14000)]
        casual += [game("lost", 20, 3000)]
        precise = [game("won", 8, s) for s in (15000, 16000, 18000, 20000)]
        one, two, three = difficulty.stars_for(40, casual, precise)
        self.assertLessEqual(one, 8000, "every win earns a star")
        self.assertTrue(8000 < two <= 11000, "about the casual player's median win")
        self.assertGreater(three, 14000, "above the casual player's wins")
        self.assertLessEqual(three, 18000, "the precise player's median win reaches it")
        # A teaching level gives three stars to every precise win.
        self.assertLessEqual(difficulty.stars_for(1, casual, precise)[2], 15000)
        self.assertIsNone(difficulty.stars_for(40, casual[:2], precise))


class CheckTest(unittest.TestCase):
    def test_flags_only_levels_plainly_off_the_band(self):
        cases = [  # level of 100, wins, tries, verdict
            (1, 0, 10, "low"), (1, 5, 10, "low"), (1, 6, 10, None), (1, 5, 5, None),
            (1, 3, 5, None), (1, 1, 5, "low"), (100, 10, 10, "high"), (100, 9, 10, None),
            (100, 5, 10, None), (100, 0, 5, None), (100, 0, 10, "low"), (50, 1, 1, None),
            (50, 0, 0, None)]
        for level, wins, tries, verdict in cases:
            self.assertEqual(difficulty.off_curve(level, 100, wins, tries), verdict,
                             (level, wins, tries))


# A stand-in for the game: every casual game ends as CASUAL says, every
# precise one as PRECISE says, in the bot's own words; the calibration's
# questions go to the game ($BUBBLE_PROGRAM).
FAKE_GAME = textwrap.dedent("""\
    #!/usr/bin/python3
    import os, sys
    if "--calibrate" in sys.argv:  # the calibration is the real game's
        os.execv(os.environ["BUBBLE_PROGRAM"], [os.environ["BUBBLE_PROGRAM"], "--calibrate"])
    player = "casual" if "--script" in sys.argv else "precise"
    outcome = os.environ[player.upper()]
    sys.stderr.write("bot: aimed at (3, 4) off 0 walls, the shot left 0.2 degrees off: hit, "
                     "lands at (3, 4)\\n")
    sys.stderr.write("bot: %s after 9 shots: score 12000, 2 stars, 4 shots left, 900 frames\\n"
                     % outcome)
    """)


class ProofTest(unittest.TestCase):
    def prove(self, casual, precise):
        with tempfile.TemporaryDirectory() as work:
            fake = os.path.join(work, "bubble")
            with open(fake, "w") as file:
                file.write(FAKE_GAME)
            os.chmod(fake, 0o755)
            out = os.path.join(work, "proof.md")
            run = subprocess.run(
                ["/usr/bin/python3", os.path.join(ROOT, "scripts", "prove-levels"), "10",
                 "--levels", "1-2", "--bubble", fake, "--jobs", "2", "--out", out],
                env=dict(os.environ, CASUAL=casual, PRECISE=precise),
                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            with open(out) as file:
                table = file.read()
            self.assertTrue(os.path.getsize(os.path.join(work, "level-curve.png")) > 0)
            return run.returncode, table

    def test_passes_levels_on_the_curve(self):
        code, table = self.prove("won", "won")
        self.assertEqual(code, 0, table)
        self.assertIn("every level passes", table)
        self.assertIn("straight 20 of 20", table)

    def test_fails_a_level_off_the_band(self):
        code, table = self.prove("lost", "won")
        self.assertEqual(code, 1)
        self.assertIn("off the curve: 1 (too hard), 2 (too hard)", table)
        self.assertNotIn("Not won", table)

    def test_fails_a_level_the_precise_player_never_wins(self):
        code, table = self.prove("won", "lost")
        self.assertEqual(code, 1)
        self.assertIn("Not won by the precise player: 1, 2", table)


if __name__ == "__main__":
    unittest.main()
