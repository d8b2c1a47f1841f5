/*
 * Creates the bubble type table's holder on first use and gives it up through release() instead of
 * delete, its base being engine::Ref.
 */
#include "data/NewBCSVData.h"

#include "data/DataPaths.h"

NewBCSVData* NewBCSVData::m_BubbleData = nullptr;

NewBCSVData::NewBCSVData() : TypeTable(content::kBubbleTablePath) {}

NewBCSVData* NewBCSVData::SharedBubbleDate() {
    if (!m_BubbleData) {
        m_BubbleData = new NewBCSVData();
    }
    return m_BubbleData;
}

void NewBCSVData::destroyInstance() {
    if (m_BubbleData) {
        m_BubbleData->release();
        m_BubbleData = nullptr;
    }
}
