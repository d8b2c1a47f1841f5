/*
 * Maps CSV columns to the members of type-table rows and bounds the animation file count a row may
 * give. setColumn fills a row one field at a time; TypeTable::readOnce then passes each loaded row
 * to keepCountsInRange, which may blank its animation files.
 */
#include "data/TypeRecords.h"

#include "data/NumberConversions.h"

#include "core/Log.h"

namespace {

/// column: the 1-based column of animFileCount in the table.
void keepAnimationFileCountInRange(std::string& animFile, int& animFileCount, const char* path,
                                   unsigned line, unsigned column) {
    // The limit itself is allowed: 64 passes, 65 does not.
    if (animFileCount <= kMaxAnimationFiles) {
        return;
    }
    engine::log("%s: line %u, column %u (animFileCount): %d is beyond %d; the row's animation "
                "files are left out",
                path, line, column, animFileCount, kMaxAnimationFiles);
    // Name and count go together, so the row has no animation files instead of a shortened set.
    animFile.clear();
    animFileCount = 0;
}

} // namespace

void BUBBLE_DATA::setColumn(unsigned column, const char* text) {
    // The position in this array is the column number: column 2 fills animName, column 9 animFile.
    // Inserting or reordering entries shifts what later columns fill.
    std::string* const textColumns[] = {&key,    &colorNumber, &animName, &spare3,      &spare4,
                                        &spare5, &spare6,      &spare7,   &displayKind, &animFile};
    constexpr unsigned textColumnCount = sizeof(textColumns) / sizeof(textColumns[0]);
    if (column < textColumnCount) {
        *textColumns[column] = text;
    } else if (column == 10) {
        animFileCount = content::decimalInt(text);
    } else if (column == 11) {
        category = content::decimalInt(text);
    } else if (column == 13) {
        scoreTag = text;
    }
}

void ObjectTypeRow::setColumn(unsigned column, const char* text) {
    std::string* const textColumns[] = {&key,    &spare1, &animName, &spare3,
                                        &spare4, &spare5, &animFile};
    constexpr unsigned textColumnCount = sizeof(textColumns) / sizeof(textColumns[0]);
    if (column < textColumnCount) {
        *textColumns[column] = text;
    } else if (column == 7) {
        animFileCount = content::decimalInt(text);
    } else if (column == 8) {
        spare8 = content::decimalInt(text);
    }
}

void keepCountsInRange(BUBBLE_DATA& record, const char* path, unsigned line) {
    // Column 11 for the log is index 10 in setColumn, which counts from 0.
    keepAnimationFileCountInRange(record.animFile, record.animFileCount, path, line, 11);
}

void keepCountsInRange(ObjectTypeRow& record, const char* path, unsigned line) {
    keepAnimationFileCountInRange(record.animFile, record.animFileCount, path, line, 8);
}
