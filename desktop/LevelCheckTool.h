#pragma once
// `bubble --check-level FILE ...`: checks level files against the rules every level
// keeps (editor/LevelChecks) and the asset folder's type tables, without a window or
// a game. The content generator runs it on every level it writes, so the editor and
// the generator refuse the same levels. One line per problem on stdout:
//   Level_3.json: cell (4, 2): hangs from nothing

#include "HostOptions.h"

namespace desktop {

/// 0 when every file keeps the rules, 1 when one does not, 2 when one cannot be read.
int runLevelChecks(const HostOptions& options);

} // namespace desktop
