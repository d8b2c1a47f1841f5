/*
 * Binds the table to its file path and manages the one instance through a static pointer, given up
 * by release() rather than delete.
 */
#include "data/UpBubbleCSV.h"

#include "data/DataPaths.h"

UpBubbleCSV* UpBubbleCSV::m_UpData = nullptr;

UpBubbleCSV::UpBubbleCSV() : TypeTable(content::kUpTablePath) {}

UpBubbleCSV* UpBubbleCSV::SharedUpDate() {
    if (!m_UpData) {
        m_UpData = new UpBubbleCSV();
    }
    return m_UpData;
}

void UpBubbleCSV::destroyInstance() {
    if (m_UpData) {
        m_UpData->release();
        m_UpData = nullptr;
    }
}
