/*
 * Two stacks of whole levels: undo and redo each push the current level on the other's stack
 * before taking the last copy from their own.
 */
#include "editor/EditorHistory.h"

namespace editor {

void EditorHistory::recordBefore(const EditedLevel& before) {
    m_undo.push_back(before);
    // Past the limit the oldest step is dropped.
    if (m_undo.size() > kMaxSteps) {
        m_undo.erase(m_undo.begin());
    }
    m_redo.clear();
}

bool EditorHistory::undo(EditedLevel& level) {
    if (m_undo.empty()) {
        return false;
    }
    m_redo.push_back(level);
    level = m_undo.back();
    m_undo.pop_back();
    return true;
}

bool EditorHistory::redo(EditedLevel& level) {
    if (m_redo.empty()) {
        return false;
    }
    m_undo.push_back(level);
    level = m_redo.back();
    m_redo.pop_back();
    return true;
}

} // namespace editor
