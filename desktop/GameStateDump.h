#pragma once
// The "game" section of a headless dump: the state of the level being played,
// for scripts, tests and bots that drive the game through --level and the
// dump alone. null while no game scene runs. docs/hosts.md lists the members.

#include "StateDump.h"

class BubMapLayer;
class BubPrepareLayer;

namespace desktop {

void addGameStateSection(StateDump& dump);

/// The running game's play layer, or null (no game scene on stage).
BubPrepareLayer* runningGameLayer();
/// The running game's board, or null (no game scene on stage).
BubMapLayer* runningBoard();

} // namespace desktop
