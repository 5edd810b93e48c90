#include "database/SlotByteOrder.h"

#include "app/TavorlinApp.h"
#include "database/DbMgr.h"
#include "database/PlainTables.h"
#include "database/SlotDatabaseCheck.h"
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
    const QString source = CDbMgr::GetInstance()->m_astrDsnNames.value(slot);
    // A configuration's database is bound before it is checked: its byte order is not read from a DataTypes that
    // is no plain table (a missing one fails the read below with the database's own error).
    if (!CTableKinds(source).NoneOtherThanPlain({QStringLiteral("DataTypes")}))
        throw CDBException(SlotNotInFormatText());
    CTableQuery types(source, QStringLiteral("DataTypes"), {QStringLiteral("Description")});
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
