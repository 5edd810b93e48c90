/*
 * Owns the record sets of all channel slots through raw pointers in one shared instance. The
 * constructor fills every slot by way of Reset; later CreateRecordsets and DeleteRecordsets
 * replace or empty single slots. The list of data source names stays empty until InitSlotNames
 * runs, which also names the sets that exist by then, while sets created afterwards take their
 * name from the list. The registered reset empties that list again, so InitSlotNames has to follow
 * it.
 */
#include "database/DbMgr.h"

#include "platform/ProgramGlobals.h"

namespace {
void ResetDbMgr()
{
    CDbMgr::GetInstance()->Reset();
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetDbMgr);

// Closes (when open), deletes and empties one pointer.
template <class T>
void Drop(T *&p)
{
    // Lets a slot be released twice, or before it was ever filled.
    if (p == nullptr)
        return;
    p->Close();
    delete p;
    p = nullptr;
}
} // namespace

const char *const CDbMgr::kSlotDsnNames[kSlotCount] = {
    "DatabaseOnChanOne",  "DatabaseOnChanTwo", "DatabaseOnChanThree",  "DatabaseOnChanFour",
    "DatabaseOnChanFive", "DatabaseOnChanSix", "DatabaseOnChanSeven",  "DatabaseOnChanEight",
    "DatabaseOnChanNine", "DatabaseOnChanTen", "DatabaseOnChanEleven", "DatabaseOnChanTwelve",
};

CDbMgr *CDbMgr::GetInstance()
{
    static CDbMgr mgr;
    return &mgr;
}

CDbMgr::CDbMgr()
{
    Reset();
}

CDbMgr::~CDbMgr()
{
    DeleteAll();
}

void CDbMgr::DeleteAll()
{
    for (int slot = 0; slot < kSlotCount; ++slot)
        DeleteRecordsets(slot);
}

void CDbMgr::Reset()
{
    // The old sets go first because NewSlotSets overwrites the pointers. During construction all
    // pointers are still null and this does nothing.
    DeleteAll();
    for (int slot = 0; slot < kSlotCount; ++slot)
        NewSlotSets(slot);
    m_astrDsnNames.clear();
    // One empty entry for each slot, so indexes 0 to 11 are valid before a file is associated.
    m_astrDbFileNames = QStringList(kSlotCount, QString());
}

// Checks neither the range nor the old pointers: the caller passes a valid slot that has already
// been released.
void CDbMgr::NewSlotSets(int slot)
{
    m_apCmdIdGen[slot] = new CCmdIdGen;
    m_apDataTypesGen[slot] = new CDataTypesGen;
    m_apEmbIdGen[slot] = new CEmbIdGen;
    m_apFunExtDataGen[slot] = new CFunExtDataGen;
    m_apHeaderDetGen[slot] = new CHeaderDetGen;
    m_apTvlVerGen[slot] = new CTvlVerGen;
    m_apInterpListGen[slot] = new CInterpListGen;
    m_apInterpretationsGen[slot] = new CInterpretationsGen;
    m_apParamMapDetGen[slot] = new CParamMapDetGen;
    m_apParamMapGen[slot] = new CParamMapGen;
    m_apParametersGen[slot] = new CParametersGen;
    m_apTypAsciiDeLimitGen[slot] = new CTypAsciiDeLimitGen;
    m_apTypBitMapGen[slot] = new CTypBitMapGen;
    m_apTypScaledGen[slot] = new CTypScaledGen;
    m_apTypSfpGen[slot] = new CTypSfpGen;
    m_apTypStateEncoGen[slot] = new CTypStateEncoGen;
    m_apUnitsGen[slot] = new CUnitsGen;
    m_apVirtualDevMapGen[slot] = new CVirtualDevMapGen;
    m_apVirtualDevSigGen[slot] = new CVirtualDevSigGen;
}

std::array<CSlotRecordset *, CDbMgr::kSetsPerSlot> CDbMgr::SlotRecordsets(int slot) const
{
    // An invalid slot yields an array of null pointers, so a loop over the result must test each
    // entry unless the slot has just been filled.
    if (slot < 0 || slot >= kSlotCount)
        return {};
    return {
        m_apCmdIdGen[slot],       m_apDataTypesGen[slot],     m_apEmbIdGen[slot],        m_apFunExtDataGen[slot],
        m_apHeaderDetGen[slot],   m_apTvlVerGen[slot],        m_apInterpListGen[slot],   m_apInterpretationsGen[slot],
        m_apParamMapDetGen[slot], m_apParamMapGen[slot],      m_apParametersGen[slot],   m_apTypAsciiDeLimitGen[slot],
        m_apTypBitMapGen[slot],   m_apTypScaledGen[slot],     m_apTypSfpGen[slot],       m_apTypStateEncoGen[slot],
        m_apUnitsGen[slot],       m_apVirtualDevMapGen[slot], m_apVirtualDevSigGen[slot]};
}

void CDbMgr::CreateRecordsets(int slot)
{
    if (slot < 0 || slot >= kSlotCount)
        return;
    // A caller that skipped DeleteRecordsets would leak the old sets; release them cleanly instead.
    DeleteRecordsets(slot);
    NewSlotSets(slot);
    // Before InitSlotNames has run, value() finds no entry and the sets get an empty name.
    for (CSlotRecordset *set : SlotRecordsets(slot))
        set->m_strDSN = m_astrDsnNames.value(slot);
}

void CDbMgr::DeleteRecordsets(int slot)
{
    if (slot < 0 || slot >= kSlotCount)
        return;
    try {
        Drop(m_apCmdIdGen[slot]);
        Drop(m_apDataTypesGen[slot]);
        Drop(m_apEmbIdGen[slot]);
        Drop(m_apFunExtDataGen[slot]);
        Drop(m_apHeaderDetGen[slot]);
        Drop(m_apTvlVerGen[slot]);
        Drop(m_apInterpListGen[slot]);
        Drop(m_apInterpretationsGen[slot]);
        Drop(m_apParamMapDetGen[slot]);
        Drop(m_apParamMapGen[slot]);
        Drop(m_apParametersGen[slot]);
        Drop(m_apTypAsciiDeLimitGen[slot]);
        Drop(m_apTypBitMapGen[slot]);
        Drop(m_apTypScaledGen[slot]);
        Drop(m_apTypSfpGen[slot]);
        Drop(m_apTypStateEncoGen[slot]);
        Drop(m_apUnitsGen[slot]);
        Drop(m_apVirtualDevMapGen[slot]);
        Drop(m_apVirtualDevSigGen[slot]);
    } catch (...) {
        // A failing close ends the release quietly; the sets not reached keep their pointers.
    }
}

// The names are appended, so the list is expected to be empty on entry, as Reset leaves it. All
// twelve are listed whatever channelCount is: with 4, the sets of slots 0 to 3 are named here, and
// a later CreateRecordsets still finds the name of slot 9.
void CDbMgr::InitSlotNames(int channelCount)
{
    for (const char *name : kSlotDsnNames)
        m_astrDsnNames.append(QString::fromLatin1(name));
    for (int slot = 0; slot < channelCount && slot < kSlotCount; ++slot)
        for (CSlotRecordset *set : SlotRecordsets(slot))
            if (set)
                set->m_strDSN = m_astrDsnNames.value(slot);
}
