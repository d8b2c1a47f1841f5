#pragma once
// The game's own parts of a headless dump, after the standard ones:
//   "progress"   what the player has and where they are (coins, unlock level,
//                current level, the two sound switches, the last coins reward,
//                a pending free revive, the play column);
//   "analytics"  the analytics calls since the last dump, as the library
//                wrote them.
// Only for the game, not the demo: reading them starts the game's run-time
// globals.

#include "StateDump.h"

namespace desktop {

void addGameSections(StateDump& dump);

} // namespace desktop
