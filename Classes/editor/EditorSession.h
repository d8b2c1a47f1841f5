#pragma once
// One editing session of one level: the level as drawn, as last saved, the undo
// history, where it is read from and saved to, and the view's state (tool, scroll,
// panel), which outlives the editor scene while the level is being played.
//
// Ownership: the host makes it (EditorScene::open) and hands it around as a
// shared_ptr; the editor scene and the play overlay each hold it, so it lives as long
// as one of them does.

#include "editor/EditedLevel.h"
#include "editor/EditorHistory.h"
#include "editor/LevelChecks.h"

#include <string>
#include <vector>

namespace editor {

/// What a save did.
struct SaveResult {
    bool written = false; ///< a file was written
    bool draft = false;   ///< it was the draft, because the checks refuse the level
    std::string path;     ///< the file written (or that could not be written)
    std::string message;  ///< for the status line
};

class EditorSession {
public:
    /// levelPath: the level file (read when it exists, written by save); the draft
    /// lies beside it ("Level_7.draft.json").
    EditorSession(int number, std::string levelPath, TypeKeys keys);

    /// Reads the draft when there is one, else the level file, else the shipped level of
    /// the number (the asset folder's), else starts a new level.
    /// The status line says which.
    void load();
    /// Writes the level when the checks keep it, else only the draft beside it.
    SaveResult save();

    int number() const { return m_number; }
    const std::string& levelPath() const { return m_levelPath; }
    std::string draftPath() const;

    EditedLevel& level() { return m_level; }
    const EditedLevel& level() const { return m_level; }
    bool changedSinceSave() const { return m_level != m_saved; }
    EditorHistory& history() { return m_history; }
    std::vector<LevelProblem> problems() const { return checkLevel(m_level, m_keys); }
    const TypeKeys& keys() const { return m_keys; }

    /// The line under the buttons: what the last action did.
    std::string status;
    /// The view's state, kept while the level is played.
    int toolIndex = 0;
    float scroll = 0;
    int panel = 0;

private:
    int m_number;
    std::string m_levelPath;
    TypeKeys m_keys;
    EditedLevel m_level;
    EditedLevel m_saved;
    EditorHistory m_history;
};

/// The level a new file starts with: three colours, a collect goal, twenty shots.
EditedLevel newLevel();

} // namespace editor
