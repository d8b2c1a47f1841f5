#pragma once
// Undo and redo for the editor: whole copies of the level before each change (a stroke
// of painting, one setting). Levels are small, so copies are the simplest sound form.

#include "editor/EditedLevel.h"

#include <vector>

namespace editor {

class EditorHistory {
public:
    /// Notes the level as it was before a change; the redo list ends here.
    void recordBefore(const EditedLevel& before);
    /// Takes back the last change: level becomes what it was; false when there is none.
    bool undo(EditedLevel& level);
    /// Does again what undo took back; false when there is nothing to redo.
    bool redo(EditedLevel& level);
    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }

private:
    static constexpr size_t kMaxSteps = 500;
    std::vector<EditedLevel> m_undo;
    std::vector<EditedLevel> m_redo;
};

} // namespace editor
