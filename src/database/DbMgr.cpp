#include "database/DbMgr.h"

#include "platform/ProgramGlobals.h"

namespace {
void ResetDbMgr()
{
    CDbMgr::GetInstance()->Reset();
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetDbMgr);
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
    DeleteAll();
    for (CCmdIdGen *&p : m_apCmdIdGen)
        p = new CCmdIdGen;
    m_astrDsnNames.clear();
    m_astrDbFileNames = QStringList(kSlotCount, QString());
}

void CDbMgr::CreateRecordsets(int slot)
{
    if (slot < 0 || slot >= kSlotCount)
        return;
    // A caller that skipped DeleteRecordsets would leak the old set; replace it cleanly instead.
    delete m_apCmdIdGen[slot];
    m_apCmdIdGen[slot] = new CCmdIdGen;
    m_apCmdIdGen[slot]->m_strDSN = m_astrDsnNames.value(slot);
}

void CDbMgr::DeleteRecordsets(int slot)
{
    if (slot < 0 || slot >= kSlotCount)
        return;
    if (CCmdIdGen *set = m_apCmdIdGen[slot]) {
        set->Close();
        delete set;
        m_apCmdIdGen[slot] = nullptr;
    }
}

void CDbMgr::InitSlotNames(int channelCount)
{
    for (const char *name : kSlotDsnNames)
        m_astrDsnNames.append(QString::fromLatin1(name));
    for (int slot = 0; slot < channelCount && slot < kSlotCount; ++slot) {
        if (m_apCmdIdGen[slot])
            m_apCmdIdGen[slot]->m_strDSN = m_astrDsnNames.value(slot);
    }
}
