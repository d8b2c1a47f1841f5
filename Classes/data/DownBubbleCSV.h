#pragma once
// Holder of the down object table ("Doc_CSV/PopBubDown.csv"): the tiles under cells,
// in file order, looked up by key. Single instance, created on first use by
// SharedDownDate(); filled once by initData() at the loading screen; deleted by
// destroyInstance() at shutdown.

#include "data/TypeRecords.h"
#include "data/TypeTable.h"

#include <string>
#include <vector>

class DownBubbleCSV : public TypeTable<Down_Ddata> {
public:
    static DownBubbleCSV* SharedDownDate();
    /// Releases the single instance; the next SharedDownDate() makes an empty one.
    static void destroyInstance();

    /// Reads the table; only the first call reads.
    void initData() { readOnce(); }
    /// Every record, in file order.
    std::vector<Down_Ddata>& GetDownDate() { return records(); }
    /// The first record with this key; the last record when none has it; an empty
    /// record while the table is empty.
    Down_Ddata GetDownDateByKey(std::string key) { return recordByKey(key); }

private:
    DownBubbleCSV();

    static DownBubbleCSV* m_DownData;
};
