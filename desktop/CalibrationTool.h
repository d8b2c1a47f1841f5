#pragma once
// `bubble --calibrate`: the game's calibration (editor/DifficultyCurve) for the content
// tools, which are Python and keep no copy of it. Reads a JSON array of questions on
// stdin and writes one JSON object on stdout: the curve's constants and an answer for
// each question, in order. A question names what it asks; games are objects with
// "outcome" ("won", "lost", "unfinished"), "shots" and "score" (other members, such as
// "stars" or "seed", are read where used or ignored):
//
//   {"ask": "curve", "number": N, "count": C [, "wins": W, "tries": T]}
//       -> {"target": RATE, "band": [LOW, HIGH] [, "off_curve": "low" | "high" | null]}
//   {"ask": "calibrate", "number": N, "count": C, "needs": [GAME...],
//    "casual": [GAME...], "precise": [GAME...]}
//       -> {"shots": S | null, "stars": [A, B, C] | null}
//   {"ask": "shots_for", "rate": R, "games": [GAME...]} -> {"shots": S | null}
//   {"ask": "win_share", "shots": S, "games": [GAME...]} -> {"share": X}
//   {"ask": "stars_for", "number": N, "casual": [...], "precise": [...]} -> {"stars": ...}
//
// Many levels go in one call: the tools ask once for a whole run.

#include <string>

namespace desktop {

/// The answer to a request (the text read on stdin); false with a message naming the
/// question and the member that is wrong.
bool answerCalibration(const std::string& request, std::string& answer, std::string& error);

/// Reads stdin, writes the answer to stdout: 0, or 2 with the error on stderr.
int runCalibration();

} // namespace desktop
