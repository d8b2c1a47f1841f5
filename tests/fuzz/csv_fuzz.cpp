// Fuzz entry of the CSV reader and of the record setters of every table.
#include "FuzzInput.h"
#include "data/HCSVFile.h"
#include "data/TypeRecords.h"
#include "data/UserLevelData.h"

#include <cstring>
#include <vector>

namespace {

template <typename Record> size_t readAs(const HCSVFile& reader) {
    std::vector<Record> records;
    reader.readRecords(records, Record(), [](Record& record, unsigned column, const char* text) {
        record.setColumn(column, text);
    });
    return records.size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    HCSVFile reader;
    reader.readText(fuzzing::inputText(data, size));

    const unsigned rows = reader.getRowCount();
    const unsigned columns = static_cast<unsigned>(reader.getMaxColumns());
    for (unsigned row = 0; row <= rows; ++row) {
        for (unsigned column = 0; column <= columns; ++column) {
            const char* field = reader.getData(row, column);
            fuzzing::require(field != nullptr, "getData never answers null");
            if (row == rows || column == columns) {
                fuzzing::require(*field == '\0', "lookups outside the table answer \"\"");
            }
        }
    }
    // getData answers C strings, so a field holding a NUL byte can't be looked up whole.
    if (rows > 0 && std::memchr(data, '\0', size) == nullptr) {
        const int found = reader.findColsData(0, reader.getData(rows - 1, 0));
        fuzzing::require(found >= 0 && static_cast<unsigned>(found) < rows,
                         "a field's own text is found in its column");
    }
    // Bound the work of the record passes so that wide, tall inputs stay fast.
    if (static_cast<size_t>(rows) * columns < 100000) {
        const size_t expected = rows > 0 ? rows - 1 : 0;
        fuzzing::require(readAs<BUBBLE_DATA>(reader) == expected, "one record per data row");
        fuzzing::require(readAs<ObjectTypeRow>(reader) == expected, "one record per data row");
        fuzzing::require(readAs<UserLevelData>(reader) == expected, "one record per data row");
    }
    return 0;
}
