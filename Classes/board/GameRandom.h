#pragma once
// The game's random draws. Every choice takes lrand48() scaled by 2^-31 into
// [0, 1); an index is trunc(u x n), with n itself (rounding) taken as 0. The
// generator is seeded only by the host's --seed option, never by the game.

/// A uniform draw in [0, 1), in single precision.
float RandomUnit();
/// A uniform index in [0, n); 0 when n is not positive.
int RandomIndex(int n);
