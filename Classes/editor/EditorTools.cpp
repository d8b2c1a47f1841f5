/*
 * Flattens the three loaded type tables into one list, bubbles first, then covers, tiles, eraser
 * and scroll; the editor layer picks a tool by its place in that list and the session keeps the
 * number, so the order must hold from one build to the next.
 */
#include "editor/EditorTools.h"

#include "data/DownBubbleCSV.h"
#include "data/NewBCSVData.h"
#include "data/UpBubbleCSV.h"

namespace editor {

namespace {
/// A bubble shown by a numbered animation (display kind "1") comes in that many colours.
constexpr const char* kNumberedDisplay = "1";
} // namespace

std::vector<EditorTool> paletteTools() {
    std::vector<EditorTool> tools;
    for (const BUBBLE_DATA& type : NewBCSVData::SharedBubbleDate()->GetBubbleDate()) {
        if (type.displayKind == kNumberedDisplay && type.animFileCount > 0) {
            // Colours count from 1: a type with an animFileCount of 3 gives three tools, ending in
            // 1, 2 and 3.
            for (int colour = 1; colour <= type.animFileCount; ++colour) {
                tools.push_back(
                    {ToolKind::Bubble, type.key, colour, type.key + " " + std::to_string(colour)});
            }
        } else {
            // A numbered type that counts no files also lands here and still gets one tool.
            tools.push_back({ToolKind::Bubble, type.key, 0, type.key});
        }
    }
    for (const Up_Ddata& type : UpBubbleCSV::SharedUpDate()->GetUpDate()) {
        tools.push_back({ToolKind::Cover, type.key, 0, type.key});
    }
    for (const Down_Ddata& type : DownBubbleCSV::SharedDownDate()->GetDownDate()) {
        tools.push_back({ToolKind::Tile, type.key, 0, type.key + " tile"});
    }
    tools.push_back({ToolKind::Eraser, "", 0, "eraser"});
    tools.push_back({ToolKind::Scroll, "", 0, "scroll"});
    return tools;
}

} // namespace editor
