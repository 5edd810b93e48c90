/*
 * Keeps a singly linked list of groups, each owning a singly linked list of ECU records. The add
 * methods append at the tail without looking for duplicates, and the find methods return the first
 * match, so callers look up before adding. Returned pointers stay valid until RemoveAll or the
 * destructor.
 */
#include "diagnostics/obd/ObdIdGroupList.h"

#include <new>

CObdIdGroupList::~CObdIdGroupList()
{
    RemoveAll();
}

ObdIdGroup *CObdIdGroupList::AddGroup(uint8_t key)
{
    auto *g = new (std::nothrow) ObdIdGroup;
    if (g == nullptr)
        return nullptr;
    g->nKey = key;
    if (m_pTail == nullptr)
        m_pHead = g;
    else
        m_pTail->pNext = g;
    m_pTail = g;
    return g;
}

ObdEcuRecord *CObdIdGroupList::AddEcuToGroup(ObdIdGroup *group, uint32_t ecuId)
{
    if (group == nullptr)
        return nullptr;
    auto *r = new (std::nothrow) ObdEcuRecord;
    if (r == nullptr)
        return nullptr;
    r->m_nEcuId = ecuId;
    if (group->pTail == nullptr)
        group->pHead = r;
    else
        group->pTail->m_pNext = r;
    group->pTail = r;
    return r;
}

ObdIdGroup *CObdIdGroupList::FindGroup(uint8_t key) const
{
    for (ObdIdGroup *g = m_pHead; g != nullptr; g = g->pNext) {
        if (g->nKey == key)
            return g;
    }
    return nullptr;
}

ObdEcuRecord *CObdIdGroupList::FindEcuInGroup(ObdIdGroup *group, uint32_t ecuId) const
{
    // Accepts the null of a failed FindGroup, so the two lookups can be chained.
    if (group == nullptr)
        return nullptr;
    for (ObdEcuRecord *r = group->pHead; r != nullptr; r = r->m_pNext) {
        if (r->m_nEcuId == ecuId)
            return r;
    }
    return nullptr;
}

void CObdIdGroupList::RemoveAll()
{
    ObdIdGroup *g = m_pHead;
    while (g != nullptr) {
        // The link is read before the delete, since the node is gone afterwards.
        ObdIdGroup *next = g->pNext;
        ObdEcuRecord *r = g->pHead;
        while (r != nullptr) {
            ObdEcuRecord *rn = r->m_pNext;
            delete r;
            r = rn;
        }
        delete g;
        g = next;
    }
    // With both ends null the list can be filled again, and a second RemoveAll does nothing.
    m_pHead = m_pTail = nullptr;
}
