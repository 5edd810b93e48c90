#include "diagnostics/DiagIdLists.h"

#include "database/DbMgr.h"

#include <functional>

bool DiagDeriveResponseIds(uint32_t physical, int blocks, uint32_t *usdt, uint32_t *uudt)
{
    if ((blocks & kDiagBlock7E0) != 0 && physical >= 0x7E0 && physical <= 0x7E7) {
        *usdt = physical + 0x8;
        *uudt = physical + 0x8 - 0x200;
        return true;
    }
    if ((blocks & kDiagBlock240) != 0 && physical >= 0x240 && physical <= 0x25F) {
        *usdt = physical + 0x400;
        *uudt = physical + 0x300;
        return true;
    }
    return false;
}

int DiagProtocolCode(const QString &protocol)
{
    static const char *const kNames[] = {"CAN - STD",         "CAN - EXT", "J1850 - 1H (VPWM)", "J1850 - 3H (VPWM)",
                                         "J1850 - 3H (PWM)", "J1939",     "LIN_1x",            "LIN_2x"};
    for (int i = 0; i < 8; ++i) {
        if (protocol == QLatin1String(kNames[i]))
            return i + 1;
    }
    return 0;
}

namespace {

// Reads a record set from its first row with the filter; a database error ends the read with what was read
// before it, and the set is closed afterwards.
template <typename Set>
void ReadRows(Set *set, const QString &filter, const QVariantList &params, const std::function<void(Set *)> &row)
{
    if (set == nullptr)
        return;
    try {
        if (set->IsOpen())
            set->Close();
        set->m_strFilter = filter;
        set->m_filterParams = params;
        set->Open();
        for (; !set->IsEOF(); set->MoveNext())
            row(set);
        set->Close();
    } catch (const CDBException &) {
        if (set->IsOpen())
            set->Close();
    }
}

CFunExtDataGen *FunExtSet(int slot)
{
    return slot >= 0 && slot < CDbMgr::kSlotCount ? CDbMgr::GetInstance()->m_apFunExtDataGen[slot] : nullptr;
}

} // namespace

std::vector<DiagDbIdRow> DiagCommandIdRows(int slot, const QString &protocol)
{
    std::vector<DiagDbIdRow> rows;
    if (protocol != QLatin1String("CAN - STD") || slot < 0 || slot >= CDbMgr::kSlotCount)
        return rows;
    ReadRows<CCmdIdGen>(CDbMgr::GetInstance()->m_apCmdIdGen[slot], QStringLiteral("ProtocolId = ? AND DiagFlag <> 0"),
                        {DiagProtocolCode(protocol)}, [&rows](CCmdIdGen *set) {
                            rows.push_back({QString::asprintf("%03X", uint32_t(set->m_MsgId)), set->m_Acronym});
                        });
    return rows;
}

std::vector<DiagFunExtRow> DiagFunExtRows(int slot)
{
    std::vector<DiagFunExtRow> rows;
    ReadRows<CFunExtDataGen>(FunExtSet(slot), QString(), {}, [&rows](CFunExtDataGen *set) {
        rows.push_back({set->m_Functional_ID, set->m_Extended_ID, set->m_EID_Description});
    });
    return rows;
}

std::vector<DiagFunExtRow> DiagFunExtRowsOf(int slot, uint32_t functionalId)
{
    std::vector<DiagFunExtRow> rows;
    ReadRows<CFunExtDataGen>(FunExtSet(slot), QStringLiteral("Functional_ID = ?"), {qlonglong(functionalId)},
                             [&rows](CFunExtDataGen *set) {
                                 rows.push_back({set->m_Functional_ID, set->m_Extended_ID, set->m_EID_Description});
                             });
    return rows;
}
