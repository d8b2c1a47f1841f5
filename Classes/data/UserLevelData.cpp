/*
 * Turns the text fields of a row into typed values, one column per call; columns past 4 are
 * ignored.
 */
#include "data/UserLevelData.h"

#include "data/NumberConversions.h"

#include <cctype>

namespace {
// An empty string counts as blank. The cast matters because isspace is undefined for negative char
// values other than EOF.
bool isBlank(const char* text) {
    for (; *text; ++text) {
        if (!std::isspace(static_cast<unsigned char>(*text))) {
            return false;
        }
    }
    return true;
}
} // namespace

void UserLevelData::setColumn(unsigned column, const char* text) {
    switch (column) {
    case 0:
        level = content::decimalInt(text);
        break;
    case 1:
        x = content::decimalFloat(text);
        break;
    case 2:
        y = content::decimalFloat(text);
        break;
    case 3:
        spare3 = content::decimalInt(text);
        break;
    case 4:
        if (!isBlank(text)) {
            page = content::decimalInt(text);
        }
        break;
    default:
        break;
    }
}
