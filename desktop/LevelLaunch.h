#pragma once
// The host options that steer the game itself rather than the host:
// --seed N seeds the game's random numbers (srand48; without it they are never
// seeded), and --level N opens level N's game scene straight after launch, with
// the player record's current level set to N, for play, tests and bots.

#include "HostOptions.h"

namespace desktop {

/// srand48(seed) when --seed was given; nothing otherwise. Run before the game starts.
void applySeed(const HostOptions& options);

/// With --level N: loads what the menu scene's loading step would (type tables,
/// animation files) and replaces the first scene by level N's game scene. False,
/// with a log line, when level N has no level file. True without --level.
bool openLevelDirectly(const HostOptions& options);

/// With --editor: the level editor on level N (default 1), reading and saving
/// --level-file, else the asset folder's level file. Always true.
bool openEditorDirectly(const HostOptions& options);

} // namespace desktop
