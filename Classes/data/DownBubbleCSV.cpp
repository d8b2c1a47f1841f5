/*
 * Binds the shared table base to the down table's path and keeps its one lazily created instance,
 * which is freed through release() rather than delete.
 */
#include "data/DownBubbleCSV.h"

#include "data/DataPaths.h"

DownBubbleCSV* DownBubbleCSV::m_DownData = nullptr;

DownBubbleCSV::DownBubbleCSV() : TypeTable(content::kDownTablePath) {}

DownBubbleCSV* DownBubbleCSV::SharedDownDate() {
    if (!m_DownData) {
        m_DownData = new DownBubbleCSV();
    }
    return m_DownData;
}

void DownBubbleCSV::destroyInstance() {
    if (m_DownData) {
        m_DownData->release();
        m_DownData = nullptr;
    }
}
