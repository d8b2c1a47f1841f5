#pragma once
// Holder of the up object table ("Doc_CSV/PopBubUp.csv"): the objects that cover a bubble,
// in file order, looked up by key. Single instance, created on first use by
// SharedUpDate(); filled once by initData() at the loading screen; deleted by
// destroyInstance() at shutdown.

#include "data/TypeRecords.h"
#include "data/TypeTable.h"

#include <string>
#include <vector>

class UpBubbleCSV : public TypeTable<Up_Ddata> {
public:
    static UpBubbleCSV* SharedUpDate();
    /// Releases the single instance; the next SharedUpDate() makes an empty one.
    static void destroyInstance();

    /// Reads the table; only the first call reads.
    void initData() { readOnce(); }
    /// Every record, in file order.
    std::vector<Up_Ddata>& GetUpDate() { return records(); }
    /// The first record with this key; the last record when none has it; an empty
    /// record while the table is empty.
    Up_Ddata GetUpDateByKey(std::string key) { return recordByKey(key); }

private:
    UpBubbleCSV();

    static UpBubbleCSV* m_UpData;
};
