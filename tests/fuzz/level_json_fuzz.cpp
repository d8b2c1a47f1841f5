// Fuzz entry of the level file reader.
#include "FuzzInput.h"
#include "board/GridHelpers.h"
#include "data/LevelCSVData.h"

// Loads the input into the shared level object and checks that the cells and tiles it then holds
// lie in the grid, whether or not the text was accepted.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LevelCSVData* level = LevelCSVData::getInstance();
    level->loadLevelText(fuzzing::inputText(data, size), "fuzz.json");
    for (const LEVELDATA& cell : level->bubbleCells) {
        fuzzing::require(IsValidPos(cell.x, cell.y), "every stored cell lies in the grid");
    }
    for (const DOWNDATA& tile : level->tiles) {
        fuzzing::require(IsValidPos(tile.x, tile.y), "every stored tile lies in the grid");
    }
    return 0;
}
