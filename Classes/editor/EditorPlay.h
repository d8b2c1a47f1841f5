#pragma once
// Playing a level from the editor, and coming back. The level is played in the game's
// own scene, as a player gets it (but for its number's tutorial pages): its text stands in for the
// level file in memory (FileUtils::setOverlay), so nothing is written. A small layer over the game
// brings the editor back: its button, the back key, and every way the game would leave the level
// (the pause and result dialogs' menu, replay and next; replay plays the edited level again).

#include "editor/EditorSession.h"

#include <memory>
#include <string>

namespace editor {

/// Opens the editor on level number, read from and saved to levelPath (replaces the
/// running scene). Loads the type tables and animations first, as the menus' loading does.
void openEditor(int number, const std::string& levelPath);

/// Replaces the editor by the game scene playing the session's level.
void playLevel(const std::shared_ptr<EditorSession>& session);

/// Back from the game: the editor again, with the level as it was.
void returnToEditor(const std::shared_ptr<EditorSession>& session);

/// The asset path of level number's file ("Leveljson/Level_7.json").
std::string levelAssetPath(int number);

} // namespace editor
