#include "diagnostics/obd/ObdEcuRespList.h"

#include <new>

void ObdEcuRecord::Clear(int32_t curValue)
{
    m_nExpectedFrames = m_nFramesSeen = m_nLastFrameBytes = 0;
    m_nCurId = m_nCurIndex = m_nCurLength = m_nCurPos = curValue;
    m_nO2SensorPid = 0;
    m_nEntryCount = 0;
    for (ObdEcuEntry &e : m_aEntries)
        e = ObdEcuEntry();
}

CObdEcuRespList::~CObdEcuRespList()
{
    RemoveAll();
}

ObdEcuRecord *CObdEcuRespList::AddEcu(uint32_t ecuId)
{
    auto *r = new (std::nothrow) ObdEcuRecord;
    if (r == nullptr)
        return nullptr;
    r->m_nEcuId = ecuId;
    r->Clear(-1);
    if (m_pTail == nullptr)
        m_pHead = r;
    else
        m_pTail->m_pNext = r;
    m_pTail = r;
    return r;
}

void CObdEcuRespList::RemoveAll()
{
    ObdEcuRecord *r = m_pHead;
    while (r != nullptr) {
        ObdEcuRecord *next = r->m_pNext;
        delete r;
        r = next;
    }
    m_pHead = m_pTail = nullptr;
}

void CObdEcuRespList::ResetEcuRecord(ObdEcuRecord *record)
{
    if (record != nullptr)
        record->Clear(-1);
}

ObdEcuRecord *CObdEcuRespList::FindEcu(uint32_t ecuId) const
{
    for (ObdEcuRecord *r = m_pHead; r != nullptr; r = r->m_pNext) {
        if (r->m_nEcuId == ecuId)
            return r;
    }
    return nullptr;
}

namespace {
template <class Match>
ObdEcuEntry *FirstEntry(ObdEcuRecord *record, uint32_t from, Match match)
{
    if (record == nullptr)
        return nullptr;
    const uint32_t used =
        record->m_nEntryCount < ObdEcuRecord::kMaxEntries ? record->m_nEntryCount : ObdEcuRecord::kMaxEntries;
    for (uint32_t i = from; i < used; ++i) {
        if (match(record->m_aEntries[i]))
            return &record->m_aEntries[i];
    }
    return nullptr;
}

ObdEcuEntry *Append(ObdEcuRecord *record, uint32_t limit)
{
    if (record->m_nEntryCount >= limit)
        return nullptr;
    ObdEcuEntry *e = &record->m_aEntries[record->m_nEntryCount++];
    *e = ObdEcuEntry();
    return e;
}
} // namespace

ObdEcuEntry *CObdEcuRespList::FindIdEntry(ObdEcuRecord *record, uint8_t id)
{
    return FirstEntry(record, 0, [&](const ObdEcuEntry &e) { return e.nId == id; });
}

ObdEcuEntry *CObdEcuRespList::FindNextIdEntry(ObdEcuRecord *record, const ObdEcuEntry *entry)
{
    if (record == nullptr || entry < record->m_aEntries || entry >= record->m_aEntries + ObdEcuRecord::kMaxEntries)
        return nullptr;
    const uint8_t id = entry->nId;
    return FirstEntry(record, uint32_t(entry - record->m_aEntries) + 1,
                      [&](const ObdEcuEntry &e) { return e.nId == id; });
}

ObdEcuEntry *CObdEcuRespList::FindEntryByValue(ObdEcuRecord *record, uint32_t key)
{
    return FirstEntry(record, 0, [&](const ObdEcuEntry &e) { return e.nKey == key; });
}

ObdEcuEntry *CObdEcuRespList::FindEntryByIdAndIndexNoAdd(ObdEcuRecord *record, uint8_t id, uint8_t index)
{
    return FirstEntry(record, 0, [&](const ObdEcuEntry &e) { return e.nId == id && e.nIndex == index; });
}

ObdEcuEntry *CObdEcuRespList::FindEntryByIdAndIndex(ObdEcuRecord *record, uint8_t id, uint8_t index)
{
    if (ObdEcuEntry *e = FindEntryByIdAndIndexNoAdd(record, id, index))
        return e;
    if (record == nullptr)
        return nullptr;
    ObdEcuEntry *e = Append(record, kMaxIdIndexEntries);
    if (e != nullptr) {
        e->nId = id;
        e->nIndex = index;
    }
    return e;
}

ObdEcuEntry *CObdEcuRespList::FindEntryByValueAndIndex(ObdEcuRecord *record, uint32_t key, uint8_t index)
{
    if (ObdEcuEntry *e =
            FirstEntry(record, 0, [&](const ObdEcuEntry &x) { return x.nKey == key && x.nIndex == index; }))
        return e;
    if (record == nullptr)
        return nullptr;
    ObdEcuEntry *e = Append(record, ObdEcuRecord::kMaxEntries);
    if (e != nullptr) {
        e->nKey = key;
        e->nIndex = index;
    }
    return e;
}
