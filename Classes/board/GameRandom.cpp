/*
 * Turns lrand48() draws into unit floats and bounded indices.
 */
#include "board/GameRandom.h"

#include <cstdlib>

float RandomUnit() {
    return static_cast<float>(lrand48()) * (1.0f / 2147483648.0f);
}

int RandomIndex(int n) {
    if (n <= 0) {
        return 0;
    }
    const int index = static_cast<int>(RandomUnit() * static_cast<float>(n));
    // Rounding can yield n itself, which becomes 0.
    return index >= n ? 0 : index;
}
