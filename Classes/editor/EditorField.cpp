#include "editor/EditorField.h"

#include "editor/EditorWidgets.h"

#include "board/GridHelpers.h"

#include "core/Layer.h"
#include "core/Sprite.h"
#include "render/LabelTTF.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace editor {

namespace {

constexpr float kRowPitch = 65.0f * 0.8657598394923444f;
constexpr float kCellPick = 36; ///< a touch this near a cell's centre is on it
constexpr int kSpareRows = 3;   ///< empty rows shown below the level, to draw into
constexpr int kMinShownRows = 12;
constexpr float kBandMargin = 20; ///< cells this far past an edge still show
/// An empty cell shows a faint dot (an aim-guide dot), so the grid can be seen.
constexpr const char* kEmptyCellPicture = "dot/zb_lan.png";
const engine::Color3B kRowNumber(255, 248, 235);
const engine::Color4B kFlagged(255, 60, 40, 150);

int shownRows(const EditedLevel& level) {
    return std::min(kGridRows, std::max(kMinShownRows, level.rowCount() + kSpareRows));
}

/// One cell's node: its flag, tile, bubble (or the empty dot) and cover.
engine::Node* makeCell(const EditedLevel& level, int row, int col, bool flagged) {
    engine::Node* cell = engine::Node::create();
    cell->setName("cell_" + std::to_string(row) + "_" + std::to_string(col));
    if (flagged) {
        engine::LayerColor* flag = engine::LayerColor::create(kFlagged, 64, 64);
        flag->setPosition(-32, -32);
        cell->addChild(flag, -1);
    }
    if (const DOWNDATA* tile = level.tileAt(row, col)) {
        // Under the cell as in the game, and as a badge over it, since a bubble hides it.
        cell->addChild(makeToolPicture({ToolKind::Tile, tile->key, 0, ""}), 0);
        engine::Node* badge = makeToolPicture({ToolKind::Tile, tile->key, 0, ""});
        badge->setScale(0.45f);
        badge->setPosition(18, -18);
        cell->addChild(badge, 4);
    }
    const LEVELDATA* bubble = level.cellAt(row, col);
    if (!bubble) {
        engine::Sprite* mark = engine::Sprite::create(kEmptyCellPicture);
        mark->setOpacity(90);
        mark->setScale(1.4f);
        cell->addChild(mark, 1);
        return cell;
    }
    cell->addChild(makeBubblePicture(bubble->key, bubble->C), 2);
    if (bubble->F != "N") {
        cell->addChild(makeCoverPicture(bubble->F), 3); // as the game hangs it on the bubble
    }
    return cell;
}

} // namespace

EditorField* EditorField::create(float bottom, float top) {
    EditorField* field = new EditorField();
    return engine::autoreleaseCreated(field, field->init() && field->initField(bottom, top));
}

bool EditorField::initField(float bottom, float top) {
    m_bottom = bottom;
    m_top = top;
    setName("field");
    return true;
}

bool EditorField::contains(const engine::Vec2& point) const {
    return point.y >= m_bottom && point.y <= m_top;
}

float EditorField::maxScroll(const EditedLevel& level) const {
    const int rows = level.rowCount() + kSpareRows;
    return std::max(0.0f, rows * kRowPitch + 40 - (m_top - m_bottom));
}

void EditorField::show(const EditedLevel& level, const std::vector<LevelProblem>& problems,
                       float scroll) {
    removeAllChildren();
    std::set<std::pair<int, int>> flagged;
    for (const LevelProblem& problem : problems) {
        if (problem.row >= 0) {
            flagged.insert({problem.row, problem.col});
        }
    }
    const int rows = shownRows(level);
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < GridColumnsInRow(row); ++col) {
            const engine::Vec2 centre = CellCentre(row, col, m_top, scroll);
            if (centre.y < m_bottom - kBandMargin || centre.y > m_top + kBandMargin) {
                continue;
            }
            engine::Node* cell = makeCell(level, row, col, flagged.count({row, col}) != 0);
            cell->setPosition(centre);
            addChild(cell);
        }
    }
    // Row numbers at the right edge of every fifth row, so the checks' cells are found.
    for (int row = 0; row < rows; row += 5) {
        const engine::Vec2 centre = CellCentre(row, 0, m_top, scroll);
        if (contains(centre)) {
            engine::LabelTTF* number = makeText(std::to_string(row), 16, kRowNumber);
            number->setPosition(706, centre.y);
            addChild(number, 4);
        }
    }
}

std::pair<int, int> EditorField::cellAt(const engine::Vec2& point, float scroll) const {
    if (!contains(point)) {
        return {-1, -1};
    }
    const int row = static_cast<int>(std::lround((m_top + scroll - 32.5f - point.y) / kRowPitch));
    if (row < 0 || row >= kGridRows) {
        return {-1, -1};
    }
    const float shift = row % 2 == 1 ? 32.5f : 0.0f;
    const int col = static_cast<int>(std::lround((point.x - 35.0f - shift) / 65.0f));
    if (!IsValidPos(row, col) || CellCentre(row, col, m_top, scroll).distance(point) > kCellPick) {
        return {-1, -1};
    }
    return {row, col};
}

} // namespace editor
