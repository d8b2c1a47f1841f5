#pragma once
// The palette: one tool for every bubble type of the type table (a gem once per
// colour), every cover and every tile, the eraser and the hand that scrolls.

#include <string>
#include <vector>

namespace editor {

enum class ToolKind { Bubble, Cover, Tile, Eraser, Scroll };

struct EditorTool {
    ToolKind kind = ToolKind::Bubble;
    std::string key; ///< type key (bubble, up or down table)
    int colour = 0;  ///< a gem's colour number ("C"); 0 otherwise
    std::string label;
};

/// The tools of the game's loaded type tables, in table order.
std::vector<EditorTool> paletteTools();

} // namespace editor
