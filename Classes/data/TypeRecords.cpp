#include "data/TypeRecords.h"

#include "data/NumberConversions.h"

void BUBBLE_DATA::setColumn(unsigned column, const char* text) {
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
