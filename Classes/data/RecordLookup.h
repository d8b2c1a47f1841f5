#pragma once
// The lookup rule of every content table: walk the list from the front, copying
// each record into the caller's scratch record, and stop at the first match. A
// miss therefore leaves the last record in scratch, and an empty list leaves
// scratch as it was.

#include <vector>

namespace content {

template <typename Record, typename Matches>
const Record& firstMatchOrLast(const std::vector<Record>& list, Record& scratch,
                               Matches&& matches) {
    for (const Record& record : list) {
        scratch = record;
        if (matches(record)) {
            break;
        }
    }
    return scratch;
}

} // namespace content
