/*
 * Finds, edits, compares, reads and writes one editable level. Lookups scan the record lists by
 * row and column, and the placing and erasing methods use them to change a record where it stands
 * or to add a new one in row order. Reading copies the game reader's members into the level;
 * writing builds the JSON by hand from quoted strings and numbers. The order of the lists matters,
 * since both the written text and equality follow it.
 */
#include "editor/EditedLevel.h"

#include "data/LevelCSVData.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

namespace editor {

namespace {

// A linear scan, so of two records for one cell the first wins. The pointer leads into the list
// and holds only until the list grows or shrinks. In these records x is the row and y the column.
template <typename Record> Record* findAt(std::vector<Record>& list, int row, int col) {
    for (Record& record : list) {
        if (record.x == row && record.y == col) {
            return &record;
        }
    }
    return nullptr;
}

/// Inserts before the first record that lies after (row, col) in row order.
template <typename Record> void insertInRowOrder(std::vector<Record>& list, Record record) {
    // Compares row first, then column: (1, 3) added to (0, 1), (0, 4), (2, 0) lands before (2, 0).
    // With no later record this is end() and the insert appends. Records already listed keep their
    // order, even if it is not row order.
    const auto after = std::find_if(list.begin(), list.end(), [&](const Record& other) {
        return std::tie(other.x, other.y) > std::tie(record.x, record.y);
    });
    list.insert(after, std::move(record));
}

/// A JSON string as the content generator writes it (UTF-8 kept, controls escaped).
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char ch : text) {
        switch (ch) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative,
            // count as below 0x20 and be escaped instead of copied through.
            if (static_cast<unsigned char>(ch) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof(escaped), "\\u%04x", static_cast<unsigned>(ch));
                out += escaped;
            } else {
                out += ch;
            }
        }
    }
    return out + "\"";
}

// valueText goes in unchanged, so it must already be JSON: quoted() text, number() digits or a
// whole object or list.
std::string member(const char* key, const std::string& valueText) {
    return quoted(key) + ": " + valueText;
}

std::string number(int value) {
    return std::to_string(value);
}

/// " "key": [" + one element a line + " ]", or " "key": []" for an empty list.
template <typename Record, typename WriteOne>
std::string listMember(const char* key, const std::vector<Record>& list, WriteOne&& writeOne) {
    if (list.empty()) {
        return " " + member(key, "[]");
    }
    std::string out = " " + quoted(key) + ": [\n";
    for (size_t i = 0; i < list.size(); ++i) {
        // The comma goes between elements only, as JSON allows none after the last; the one after
        // the closing bracket is added by the caller.
        out += "  " + writeOne(list[i]) + (i + 1 < list.size() ? ",\n" : "\n");
    }
    return out + " ]";
}

template <typename Record> std::string placedObject(const Record& record) {
    return "{" + member("key", quoted(record.key)) + ", " + member("x", number(record.x)) + ", " +
           member("y", number(record.y)) + ", " + member("T", number(record.T)) + "}";
}

} // namespace

LEVELDATA* EditedLevel::cellAt(int row, int col) {
    return findAt(cells, row, col);
}

const LEVELDATA* EditedLevel::cellAt(int row, int col) const {
    // findAt takes a mutable list, so const is cast away for the scan, which writes nothing, and
    // the return type puts it back.
    return findAt(const_cast<std::vector<LEVELDATA>&>(cells), row, col);
}

DOWNDATA* EditedLevel::tileAt(int row, int col) {
    return findAt(tiles, row, col);
}

const DOWNDATA* EditedLevel::tileAt(int row, int col) const {
    return findAt(const_cast<std::vector<DOWNDATA>&>(tiles), row, col);
}

int EditedLevel::rowCount() const {
    int rows = 0;
    for (const LEVELDATA& cell : cells) {
        // Rows count from 0, so a record in row 11 makes 12 rows. Subs do not count.
        rows = std::max(rows, cell.x + 1);
    }
    for (const DOWNDATA& tile : tiles) {
        rows = std::max(rows, tile.x + 1);
    }
    return rows;
}

void EditedLevel::placeBubble(int row, int col, const std::string& key, int colour) {
    if (LEVELDATA* cell = cellAt(row, col)) {
        cell->key = key;
        cell->C = colour;
        return;
    }
    LEVELDATA cell;
    cell.key = key;
    cell.x = row;
    cell.y = col;
    cell.C = colour;
    insertInRowOrder(cells, cell);
}

void EditedLevel::placeTile(int row, int col, const std::string& key) {
    if (DOWNDATA* tile = tileAt(row, col)) {
        tile->key = key;
        return;
    }
    DOWNDATA tile;
    tile.key = key;
    tile.x = row;
    tile.y = col;
    insertInRowOrder(tiles, tile);
}

bool EditedLevel::placeCover(int row, int col, const std::string& key) {
    LEVELDATA* cell = cellAt(row, col);
    if (!cell) {
        return false;
    }
    cell->F = key;
    return true;
}

bool EditedLevel::eraseTop(int row, int col) {
    if (LEVELDATA* cell = cellAt(row, col)) {
        // "N" in F means no cover. A covered bubble over a tile thus takes three calls to clear:
        // cover, bubble, tile.
        if (cell->F != "N") {
            cell->F = "N";
        } else {
            // The distance from data() is the record's index, which gives the iterator that erase
            // needs. The pointer must not be used after this.
            cells.erase(cells.begin() + (cell - cells.data()));
        }
        return true;
    }
    if (DOWNDATA* tile = tileAt(row, col)) {
        tiles.erase(tiles.begin() + (tile - tiles.data()));
        return true;
    }
    return false;
}

namespace {

// Compares the same seven members that writeLevelText puts out for a bubble, so equal cells also
// give equal text.
bool sameCell(const LEVELDATA& a, const LEVELDATA& b) {
    return std::tie(a.key, a.x, a.y, a.T, a.I, a.C, a.F) ==
           std::tie(b.key, b.x, b.y, b.T, b.I, b.C, b.F);
}

template <typename Record> bool samePlaced(const Record& a, const Record& b) {
    return std::tie(a.key, a.x, a.y, a.T) == std::tie(b.key, b.x, b.y, b.T);
}

bool sameChance(const ObjChance& a, const ObjChance& b) {
    return a.Key == b.Key && a.P == b.P;
}

} // namespace

bool EditedLevel::operator==(const EditedLevel& other) const {
    // The four-iterator std::equal checks lengths too, so a list that is only the start of the
    // other is unequal. Order counts as well: the same cells listed in another order make the
    // levels differ.
    return std::equal(chances.begin(), chances.end(), other.chances.begin(), other.chances.end(),
                      sameChance) &&
           std::equal(cells.begin(), cells.end(), other.cells.begin(), other.cells.end(),
                      sameCell) &&
           std::equal(subs.begin(), subs.end(), other.subs.begin(), other.subs.end(),
                      samePlaced<UPATA>) &&
           std::equal(tiles.begin(), tiles.end(), other.tiles.begin(), other.tiles.end(),
                      samePlaced<DOWNDATA>) &&
           std::tie(star1, star2, star3, goalKind, goalNumber, goalKey, shots) ==
               std::tie(other.star1, other.star2, other.star3, other.goalKind, other.goalNumber,
                        other.goalKey, other.shots);
}

bool readLevelText(const std::string& text, const std::string& fileName, EditedLevel& out) {
    // The reader is a shared instance, so its results are copied out right after the load. When
    // the load fails, out keeps what it held.
    LevelCSVData* reader = LevelCSVData::getInstance();
    if (!reader->loadLevelText(text, fileName)) {
        return false;
    }
    out.chances = reader->objChances;
    out.cells = reader->bubbleCells;
    out.subs = reader->subs;
    out.tiles = reader->tiles;
    out.star1 = reader->star1;
    out.star2 = reader->star2;
    out.star3 = reader->star3;
    out.goalKind = reader->levelType;
    out.goalNumber = reader->goalNumber;
    out.goalKey = reader->goalKey;
    out.shots = reader->ballNumber;
    return true;
}

std::string writeLevelText(const EditedLevel& level) {
    std::string out = "{\n";
    out += listMember("ObjChance", level.chances,
                      [](const ObjChance& chance) {
                          return "{" + member("Key", quoted(chance.Key)) + ", " +
                                 member("P", number(chance.P)) + "}";
                      }) +
           ",\n";
    out += listMember("bubble", level.cells,
                      [](const LEVELDATA& cell) {
                          return "{" + member("key", quoted(cell.key)) + ", " +
                                 member("x", number(cell.x)) + ", " + member("y", number(cell.y)) +
                                 ", " + member("T", number(cell.T)) + ", " +
                                 member("I", number(cell.I)) + ", " + member("C", number(cell.C)) +
                                 ", " + member("F", quoted(cell.F)) + "}";
                      }) +
           ",\n";
    out += listMember("sub", level.subs, placedObject<UPATA>) + ",\n";
    out += listMember("tile", level.tiles, placedObject<DOWNDATA>) + ",\n";
    out += " " +
           member("Star", "{" + member("star1", number(level.star1)) + ", " +
                              member("star2", number(level.star2)) + ", " +
                              member("star3", number(level.star3)) + "}") +
           ",\n";
    out += " " +
           member("LevelType", "{" + member("Type", number(level.goalKind)) + ", " +
                                   member("Number", number(level.goalNumber)) + ", " +
                                   member("Key", quoted(level.goalKey)) + "}") +
           ",\n";
    // The last member, so no comma follows it.
    out += " " + member("BallNumber", number(level.shots)) + "\n}\n";
    return out;
}

} // namespace editor
