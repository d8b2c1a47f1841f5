#pragma once
// Holder of the bubble type table ("Doc_CSV/PopBub.csv"): every bubble type in
// file order, looked up by key. Single instance, created on first use by
// SharedBubbleDate(); filled once by initData() at the loading screen; deleted by
// destroyInstance() at shutdown.

#include "data/TypeRecords.h"
#include "data/TypeTable.h"

#include <string>
#include <vector>

class NewBCSVData : public TypeTable<BUBBLE_DATA> {
public:
    static NewBCSVData* SharedBubbleDate();
    /// Releases the single instance; the next SharedBubbleDate() makes an empty one.
    static void destroyInstance();

    /// Reads the table; only the first call reads.
    void initData() { readOnce(); }
    /// Every record, in file order.
    std::vector<BUBBLE_DATA>& GetBubbleDate() { return records(); }
    /// The first record with this key; the last record when none has it; an empty
    /// record while the table is empty.
    BUBBLE_DATA GetBubbleDateByKey(std::string key) { return recordByKey(key); }

private:
    NewBCSVData();

    static NewBCSVData* m_BubbleData;
};
