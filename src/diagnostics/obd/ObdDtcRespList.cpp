#include "diagnostics/obd/ObdDtcRespList.h"

#include <cstring>
#include <new>

CObdDtcRespList::~CObdDtcRespList()
{
    RemoveAll();
}

ObdDtcRecord *CObdDtcRespList::AddEcu(uint32_t ecuId)
{
    auto *r = new (std::nothrow) ObdDtcRecord;
    if (r == nullptr)
        return nullptr;
    r->m_nEcuId = ecuId;
    if (m_pTail == nullptr)
        m_pHead = r;
    else
        m_pTail->m_pNext = r;
    m_pTail = r;
    return r;
}

ObdDtcRecord *CObdDtcRespList::FindEcu(uint32_t ecuId) const
{
    for (ObdDtcRecord *r = m_pHead; r != nullptr; r = r->m_pNext) {
        if (r->m_nEcuId == ecuId)
            return r;
    }
    return nullptr;
}

void CObdDtcRespList::RemoveAll()
{
    ObdDtcRecord *r = m_pHead;
    while (r != nullptr) {
        ObdDtcRecord *next = r->m_pNext;
        delete r;
        r = next;
    }
    m_pHead = m_pTail = nullptr;
}

void CObdDtcRespList::ResetRecord(ObdDtcRecord *record)
{
    if (record == nullptr)
        return;
    record->m_nInfoType = 0;
    record->m_nExpectedFrames = record->m_nFramesSeen = record->m_nLastFrameBytes = 0;
    record->m_nItemCount = record->m_nBytesStored = 0;
    std::memset(record->m_abData, 0, sizeof record->m_abData);
}
