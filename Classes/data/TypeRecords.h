#pragma once
// Records of the three type tables: bubble types, up objects (covers) and down
// objects (tiles). Plain values, copied into whatever uses them. setColumn stores
// one CSV field by its column position; columns without a member are ignored.
// keepCountsInRange checks the numbers the loading step loops by once a row is
// read: a count of animation files beyond kMaxAnimationFiles is logged (file,
// line, column) and the row keeps no animation files.

#include <string>

/// The most numbered animation files one row may name.
constexpr int kMaxAnimationFiles = 64;

/// One row of the bubble type table.
struct BUBBLE_DATA {
    std::string key;         ///< column 0, named by level cells and chance entries
    std::string colorNumber; ///< column 1, an integer as text
    std::string animName;    ///< column 2, animation name (or pattern filled with C)
    std::string spare3;
    std::string spare4;
    std::string spare5;
    std::string spare6;
    std::string spare7;
    std::string displayKind; ///< column 8: "0" circle body, "1" gem shape, else nothing
    std::string animFile;    ///< column 9, animation data file or pattern
    int animFileCount = 0;   ///< column 10
    int category = 0;        ///< column 11, rules category (0 ordinary ... 6 gem)
    int I = 0;               ///< set by a level cell, 0 from the table
    int C = 0;               ///< colour index, set by a level cell, 0 from the table
    std::string scoreTag;    ///< column 13 (column 12 is not kept)

    void setColumn(unsigned column, const char* text);
};

/// The nine columns shared by the up and down tables.
struct ObjectTypeRow {
    std::string key; ///< column 0
    std::string spare1;
    std::string animName; ///< column 2
    std::string spare3;
    std::string spare4;
    std::string spare5;
    std::string animFile;  ///< column 6
    int animFileCount = 0; ///< column 7
    int spare8 = 0;        ///< column 8

    void setColumn(unsigned column, const char* text);
};

/// line: the row's 1-based line in the file at path, for the log.
void keepCountsInRange(BUBBLE_DATA& record, const char* path, unsigned line);
void keepCountsInRange(ObjectTypeRow& record, const char* path, unsigned line);

/// One row of the up table (objects covering a bubble, named by a cell's "F").
struct Up_Ddata : ObjectTypeRow {};

/// One row of the down table (tiles under cells).
struct Down_Ddata : ObjectTypeRow {};
