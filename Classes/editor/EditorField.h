#pragma once
// The editor's field: the level drawn on the game's hexagonal grid (cells placed as
// the game places them, with the game's pictures), between a bottom and a top edge of
// the screen, scrolled by an offset. Every row of the level is shown, and a few empty
// ones under it to draw into; an empty cell is a faint dot, a cell the checks name is
// marked red, every fifth row is numbered. Each cell is a node named "cell_ROW_COL"
// at its centre (scripts find where to tap by it).
//
// Ownership: an autoreleased node; its parent (the editor layer) keeps it.

#include "editor/EditedLevel.h"
#include "editor/LevelChecks.h"

#include "core/Node.h"

#include <utility>
#include <vector>

namespace editor {

class EditorField : public engine::Node {
public:
    /// bottom and top: the band of the parent's space the field fills.
    static EditorField* create(float bottom, float top);
    const char* getClassName() const override { return "EditorField"; }

    /// Draws the level anew, scrolled by scroll (0: row 0 at the top).
    void show(const EditedLevel& level, const std::vector<LevelProblem>& problems, float scroll);
    /// The cell whose centre is near the point of the parent's space, or (-1, -1).
    std::pair<int, int> cellAt(const engine::Vec2& point, float scroll) const;
    /// True when the point lies in the field's band.
    bool contains(const engine::Vec2& point) const;
    /// The largest scroll that still shows the level's lowest rows.
    float maxScroll(const EditedLevel& level) const;

private:
    bool initField(float bottom, float top);

    float m_bottom = 0;
    float m_top = 0;
};

} // namespace editor
