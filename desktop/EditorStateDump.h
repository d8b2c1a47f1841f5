#pragma once
// The level editor's part of a headless dump, "editor" (null unless the editor's
// scene runs): the level number, the file it saves to, the tool, the scroll, the
// panel, whether it changed since saving, the status line, every problem the checks
// name (row, col, text), and the last bot measurement with its games.

#include "StateDump.h"

#include "editor/LevelMeasurer.h"

#include <rapidjson/document.h>

namespace desktop {

void addEditorStateSection(StateDump& dump);

/// A measurement as the dump's "measure" member shows it (the browser's page shows
/// its own in the same form).
void writeMeasureReport(JsonWriter& writer, const editor::MeasureReport& report);

/// An integer member of a JSON object; 0 when it is missing or not an integer.
int intMemberOf(const rapidjson::Value& object, const char* key);
/// One game as the measuring players report it (seed, outcome, shots, score, stars,
/// revived); a missing member reads as nothing.
editor::MeasuredGame readMeasuredGame(const rapidjson::Value& game);

} // namespace desktop
