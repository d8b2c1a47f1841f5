#pragma once
// The "menus" section of a headless dump: what the menus show, for scripts and
// tests that find their way through them by the dump alone. null while a game
// scene runs. docs/hosts.md lists the members.

#include "StateDump.h"

namespace desktop {

void addMenuStateSection(StateDump& dump);

} // namespace desktop
