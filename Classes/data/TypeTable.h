#pragma once
// What the three type-table holders share: a table read once from a CSV asset
// into records (through Record::setColumn), kept in file order and looked up by
// key. The holders derive from it and add their own accessor names.
//
// The table owns its CSV reader; the reader's presence marks the file as read.

#include "core/Ref.h"
#include "data/HCSVFile.h"
#include "data/RecordLookup.h"
#include "data/TypeRecords.h"

#include <memory>
#include <string>
#include <vector>

template <typename Record> class TypeTable : public engine::Ref {
protected:
    explicit TypeTable(const char* path) : m_path(path) {}

    /// Reads the table on the first call; later calls do nothing.
    void readOnce() {
        if (!m_csvFile) {
            m_csvFile = HCSVFile::loadTable(m_path, m_records);
            for (size_t index = 0; index < m_records.size(); ++index) {
                // Data rows start on the file's second line.
                keepCountsInRange(m_records[index], m_path, static_cast<unsigned>(index) + 2);
            }
        }
    }

    std::vector<Record>& records() { return m_records; }

    /// The first record with this key, else the last record, else the scratch record
    /// (empty after construction).
    Record recordByKey(const std::string& key) {
        return content::firstMatchOrLast(
            m_records, m_lookupScratch, [&key](const Record& record) { return record.key == key; });
    }

private:
    const char* m_path;
    std::vector<Record> m_records;
    std::unique_ptr<HCSVFile> m_csvFile; ///< null until the table has been read
    Record m_lookupScratch;
};
