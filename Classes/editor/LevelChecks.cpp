/*
 * Tests an edited level against the keys of the type tables and the rules of play, and returns
 * what it finds as texts with the cell they belong to. checkLevel runs the parts in a fixed order,
 * and each appends to the same list. The cell part sorts whatever the list holds, so it has to run
 * first: later problems carry row -1 and would move to the front. The tables are seen only through
 * TypeKeys, which a caller may fill from the loaded tables or by hand.
 */
#include "editor/LevelChecks.h"

#include "board/GridHelpers.h"
#include "data/DownBubbleCSV.h"
#include "data/NewBCSVData.h"
#include "data/UpBubbleCSV.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

namespace editor {

namespace {

constexpr int kOrdinaryCategory = 0;
constexpr int kGemCategory = 6;
/// The gem goal counts the cats broken gems free.
constexpr const char* kGemGoalKey = "cat";
/// A collect goal below this (or below what the field holds, when less) is no goal.
constexpr int kSmallestCollectGoal = 5;
/// The display kind of a type whose picture is numbered by its cell's colour.
constexpr const char* kNumberedDisplay = "1";

// The prefix fits the buffer for all int values: two numbers of eleven characters make it 33
// characters long.
std::string cellText(int row, int col, const std::string& what) {
    char text[48];
    std::snprintf(text, sizeof(text), "cell (%d, %d): ", row, col);
    return text + what;
}

void addCellProblem(std::vector<LevelProblem>& out, int row, int col, const std::string& what) {
    out.push_back({row, col, cellText(row, col, what)});
}

void addProblem(std::vector<LevelProblem>& out, const std::string& text) {
    out.push_back({-1, -1, text});
}

/// Cells not reached from row 0 through occupied neighbours.
std::set<std::pair<int, int>> looseCells(const std::set<std::pair<int, int>>& occupied) {
    // A flood fill from the top row. A cell is queued only when it first enters held, so each is
    // visited at most once and the loop ends.
    std::set<std::pair<int, int>> held;
    std::vector<RowCol> todo;
    for (const auto& cell : occupied) {
        if (cell.first == 0) {
            held.insert(cell);
            todo.push_back({cell.first, cell.second});
        }
    }
    std::vector<RowCol> around;
    while (!todo.empty()) {
        const RowCol cell = todo.back();
        todo.pop_back();
        around.clear();
        GetAround(cell.row, cell.col, around);
        for (const RowCol& next : around) {
            const std::pair<int, int> key{next.row, next.col};
            // The occupied test drops neighbours without a bubble. insert() tells whether the cell
            // is new; without that, two neighbours would queue each other forever.
            if (occupied.count(key) != 0 && held.insert(key).second) {
                todo.push_back(next);
            }
        }
    }
    std::set<std::pair<int, int>> loose;
    // set_difference needs both ranges sorted the same way, which two sets of the same pair type
    // give.
    std::set_difference(occupied.begin(), occupied.end(), held.begin(), held.end(),
                        std::inserter(loose, loose.end()));
    return loose;
}

// Cells and tiles keep their row in x and their column in y, so the pairs here are (row, column).
void checkCells(const EditedLevel& level, const TypeKeys& keys, std::vector<LevelProblem>& out) {
    std::set<std::pair<int, int>> occupied;
    for (const LEVELDATA& cell : level.cells) {
        // A second bubble on a cell is reported, and its key, colour and cover are still checked
        // below.
        if (!occupied.insert({cell.x, cell.y}).second) {
            addCellProblem(out, cell.x, cell.y, "listed twice");
        }
        if (keys.bubbleCategories.count(cell.key) == 0) {
            addCellProblem(out, cell.x, cell.y, "key " + cell.key + " is not in the bubble table");
        }
        // A type without an entry in colourCounts has no colour rule. With a count of 3, a C of 0
        // or 4 is reported.
        const auto colours = keys.colourCounts.find(cell.key);
        if (colours != keys.colourCounts.end() && (cell.C < 1 || cell.C > colours->second)) {
            addCellProblem(out, cell.x, cell.y,
                           cell.key + " needs a colour from 1 to " +
                               std::to_string(colours->second) + ", not " + std::to_string(cell.C));
        }
        // "N" marks a cell without a cover, so it is not looked up.
        if (cell.F != "N" && keys.covers.count(cell.F) == 0) {
            addCellProblem(out, cell.x, cell.y, "cover " + cell.F + " is not in the up table");
        }
    }
    // Only row 0 holds the field up: with no bubble there, every cell is reported here.
    for (const auto& cell : looseCells(occupied)) {
        addCellProblem(out, cell.first, cell.second, "hangs from nothing");
    }
    for (const DOWNDATA& tile : level.tiles) {
        if (keys.tiles.count(tile.key) == 0) {
            addCellProblem(out, tile.x, tile.y, "tile " + tile.key + " is not in the down table");
        }
        if (occupied.count({tile.x, tile.y}) == 0) {
            addCellProblem(out, tile.x, tile.y, "tile " + tile.key + " has no bubble on it");
        }
    }
    // Stable, so several problems of one cell stay in the order they were found, such as an
    // unknown key before a loose cell.
    std::stable_sort(out.begin(), out.end(), [](const LevelProblem& a, const LevelProblem& b) {
        return std::tie(a.row, a.col) < std::tie(b.row, b.col);
    });
}

int countCells(const EditedLevel& level, const std::string& key) {
    return static_cast<int>(std::count_if(level.cells.begin(), level.cells.end(),
                                          [&](const LEVELDATA& cell) { return cell.key == key; }));
}

bool inChances(const EditedLevel& level, const std::string& key) {
    return std::any_of(level.chances.begin(), level.chances.end(),
                       [&](const ObjChance& chance) { return chance.Key == key; });
}

void checkGoal(const EditedLevel& level, const TypeKeys& keys, std::vector<LevelProblem>& out) {
    const int wanted = level.goalNumber;
    const std::string& key = level.goalKey;
    // Reported whatever the kind, and the kind's own tests still run afterwards.
    if (wanted < 1) {
        addProblem(out, "goal: asks for nothing (number " + std::to_string(wanted) + ")");
    }
    switch (level.goalKind) {
    case kGoalTiles: {
        if (keys.tiles.count(key) == 0) {
            addProblem(out, "goal: key " + key + " is not in the down table");
        }
        // Every placed tile counts here, whatever its key.
        const int placed = static_cast<int>(level.tiles.size());
        if (wanted > placed) {
            addProblem(out, "goal: uncover " + std::to_string(wanted) + " tiles, only " +
                                std::to_string(placed) + " placed");
        }
        break;
    }
    case kGoalCollect: {
        if (keys.bubbleCategories.count(key) == 0) {
            addProblem(out, "goal: key " + key + " is not in the bubble table");
            // With an unknown key there is nothing to count, so the number is not judged.
            break;
        }
        // The launcher brings some of a colour it draws: about one in two of its share.
        int present = countCells(level, key);
        if (inChances(level, key)) {
            // With 30 shots and 3 entries this adds 30 / 6 = 5 to the bubbles on the field; the
            // entry's own percentage plays no part. inChances() being true means the list is not
            // empty, so the divisor is at least 2.
            present += level.shots / (2 * static_cast<int>(level.chances.size()));
        }
        // With 12 to be had, a goal from 5 to 12 passes. With 3 to be had, only 3 passes, because
        // the lower limit shrinks with the field.
        if (wanted > present || wanted < std::min(kSmallestCollectGoal, present)) {
            addProblem(out, "goal: collect " + std::to_string(wanted) + " " + key + ", only " +
                                std::to_string(present) + " to be had");
        }
        break;
    }
    case kGoalGems: {
        if (key != kGemGoalKey) {
            addProblem(out, "goal: the gem goal's key is cat, not " + key);
        }
        int gems = 0;
        for (const LEVELDATA& cell : level.cells) {
            const auto type = keys.bubbleCategories.find(cell.key);
            // The condition adds 1 or 0. Its end() test must come first, as the iterator cannot be
            // read for an unknown key, which adds nothing.
            gems +=
                type != keys.bubbleCategories.end() && type->second == kGemCategory && cell.I == 0;
        }
        if (wanted > gems) {
            addProblem(out, "goal: break " + std::to_string(wanted) + " gems, only " +
                                std::to_string(gems) + " placed");
        }
        break;
    }
    default:
        addProblem(out, "goal: kind " + std::to_string(level.goalKind) +
                            " is none of tiles (0), collect (1), gems (2)");
    }
}

void checkChances(const EditedLevel& level, const TypeKeys& keys, std::vector<LevelProblem>& out) {
    // Returns at once, so an empty list gives this one problem and not also a total of 0.
    if (level.chances.empty()) {
        addProblem(out, "chances: the launcher has no colour to draw");
        return;
    }
    std::set<std::string> seen;
    for (const ObjChance& chance : level.chances) {
        const auto type = keys.bubbleCategories.find(chance.Key);
        if (type == keys.bubbleCategories.end()) {
            addProblem(out, "chances: key " + chance.Key + " is not in the bubble table");
        } else if (type->second != kOrdinaryCategory) {
            addProblem(out, "chances: " + chance.Key + " cannot be shot");
        }
        // Tested apart from the key's own problems, so one entry can bring two lines.
        if (!seen.insert(chance.Key).second) {
            addProblem(out, "chances: " + chance.Key + " is listed twice");
        }
    }
    if (!chancesAddUp(level.chances)) {
        int total = 0;
        for (const ObjChance& chance : level.chances) {
            total += chance.P;
        }
        addProblem(out,
                   "chances: the percentages add up to " + std::to_string(total) + ", not 100");
    }
}

} // namespace

TypeKeys TypeKeys::fromGameTables() {
    TypeKeys keys;
    for (const BUBBLE_DATA& type : NewBCSVData::SharedBubbleDate()->GetBubbleDate()) {
        // emplace keeps the first entry if a key comes up again, so a later row does not change
        // its category.
        keys.bubbleCategories.emplace(type.key, type.category);
        if (type.displayKind == kNumberedDisplay && type.animFileCount > 0) {
            keys.colourCounts.emplace(type.key, type.animFileCount);
        }
    }
    for (const Up_Ddata& type : UpBubbleCSV::SharedUpDate()->GetUpDate()) {
        keys.covers.insert(type.key);
    }
    for (const Down_Ddata& type : DownBubbleCSV::SharedDownDate()->GetDownDate()) {
        keys.tiles.insert(type.key);
    }
    return keys;
}

// Three entries may total 98 to 100, so 33 + 33 + 33 = 99 passes and 97 does not; a single entry
// must be exactly 100. A negative share fails at once, even if the sum would fit, and an empty
// list does not add up.
bool chancesAddUp(const std::vector<ObjChance>& chances) {
    int total = 0;
    for (const ObjChance& chance : chances) {
        if (chance.P < 0) {
            return false;
        }
        total += chance.P;
    }
    const int entries = static_cast<int>(chances.size());
    return entries > 0 && total <= 100 && total >= 100 - (entries - 1);
}

void shareChancesEvenly(std::vector<ObjChance>& chances) {
    for (ObjChance& chance : chances) {
        // Integer division: 3 entries get 33 each (99 in all) and 7 get 14 (98 in all), which
        // chancesAddUp() accepts. On an empty list the loop does not run, so nothing is divided by
        // zero.
        chance.P = 100 / static_cast<int>(chances.size());
    }
}

std::vector<LevelProblem> checkLevel(const EditedLevel& level, const TypeKeys& keys) {
    std::vector<LevelProblem> out;
    checkCells(level, keys, out);
    checkGoal(level, keys, out);
    checkChances(level, keys, out);
    if (level.shots < 1) {
        addProblem(out, "shots: the level gives " + std::to_string(level.shots));
    }
    // Equal scores fail as well as falling ones: 1000 / 1000 / 2000 is reported, and so is 0 / 500
    // / 1000.
    if (!(0 < level.star1 && level.star1 < level.star2 && level.star2 < level.star3)) {
        addProblem(out, "stars: " + std::to_string(level.star1) + " / " +
                            std::to_string(level.star2) + " / " + std::to_string(level.star3) +
                            " do not rise from above 0");
    }
    return out;
}

} // namespace editor
