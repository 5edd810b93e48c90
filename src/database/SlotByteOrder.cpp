#include "database/SlotByteOrder.h"

#include "app/TavorlinApp.h"
#include "database/DbMgr.h"
#include "database/TableQuery.h"

namespace {

// Byte-order tags of a database (the Description of its DataTypes record 10), compared exactly.
const struct {
    const char *tag;
    uint32_t code;
} kByteOrders[] = {{"DU-Vavezar", 1}, {"Intel", 2}, {"Motorola", 3}};

} // namespace

void ReadSlotByteOrder(int slot)
{
    CTableQuery types(CDbMgr::GetInstance()->m_astrDsnNames.value(slot), QStringLiteral("DataTypes"),
                      {QStringLiteral("Description")});
    types.m_strFilter = QStringLiteral("[DataTypeId] = ?");
    types.m_filterParams = {10};
    types.Open();
    if (!types.IsEOF() && !types.m_aRows.empty()) {
        const QString tag = types.m_aRows.front().value(0).toString();
        for (const auto &b : kByteOrders) {
            if (tag == QLatin1String(b.tag)) {
                TheApp().m_anDbByteOrder[slot] = b.code;
                break;
            }
        }
    }
    types.Close();
}
